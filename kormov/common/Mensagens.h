#pragma once

// The main program's message catalogue: the title of its own boxes and the
// help-desk lines its messages end with. Each text stands here once, in the
// words the program has always shown; where two messages word the help desk
// differently, each wording keeps a name of its own. The connection library
// has its own catalogue (korconn/Mensagens.h).

#include <QString>

namespace kormov {

// Title of the program's own message boxes.
inline const QString kTituloPrograma =
    QStringLiteral("Vantora - Movimentação Eletrônica de Segurados");

// Title of the boxes of the printed documents' PDF runs.
inline const QString kTituloProgramaSA =
    QStringLiteral("Vantora S/A - Movimentação Eletrônica de Segurados");

// Under an error the user is asked to copy down (failed load, wrong database).
inline const QString kAjudaAnotarTela = QStringLiteral(
    "Favor anotar todo o conteúdo desta tela e entrar em contato com nosso nosso Departamento "
    "de Informática - HelpKor.\r\nTelefone: 0800-3141500");

// Under a file of the installation found missing.
inline const QString kAjudaReinstalar = QStringLiteral(
    "Favor reinstalar o KORMOV ou entrar em contato com o nosso Departamento de Informática - "
    "HelpKor.\r\nTelefone: 0800-3141500");

// Under a fault of the insurer's data the user cannot mend ("Grupo sem Plano!").
inline const QString kAjudaContato = QStringLiteral(
    "Favor entrar em contato com o nosso Departamento de Informática - HelpKor.\r\n"
    "Telefone: 0800-3141500");

// Under a refusal the help desk needs to read back (an insured of another
// plan than the sub-group's only one).
inline const QString kAjudaContatoInformar = QStringLiteral(
    "Favor entrar em contato com o nosso Departamento de Informática - HelpKor e informar esta "
    "mensagem.\r\nTelefone: 0800-3141500");

// Under a warning the user may want explained (wrong program folder).
inline const QString kAjudaDuvida = QStringLiteral(
    "Qualquer dúvida, favor entrar em contato com o nosso Departamento de Informática - "
    "HelpKor.\r\nTelefone: 0800-3141500");

// Under a warning the help desk needs to read back (sub-group awaiting its invoice).
inline const QString kAjudaDuvidaInformar = QStringLiteral(
    "Qualquer dúvida, favor entrar em contato com o nosso Departamento de Informática - "
    "HelpKor e informar esta mensagem.\r\nTelefone: 0800-3141500");

// Under the communication window's notice of a sub-group awaiting its invoice:
// worded without the comma and without "nosso".
inline const QString kAjudaAguardandoFatura = QStringLiteral(
    "Qualquer dúvida favor entrar em contato com o Departamento de Informática - HelpKor e "
    "informar esta mensagem.\r\nTelefone: 0800-3141500");

// Under "Plano Inválido!": the same request, worded without "favor".
inline const QString kAjudaPlanoInvalido = QStringLiteral(
    "Qualquer dúvida entrar em contato com o nosso Departamento de Informática - HelpKor e "
    "informar esta mensagem.\r\nTelefone: 0800-3141500");

// The notice of the splash: one line, no break before the telephone.
inline const QString kAvisoHelpKor = QStringLiteral(
    "Para sugestões, dúvidas na instalação e execução, entrar em contato o nosso Departamento de "
    "Informática - HelpKor. Telefone: 0800-3141500.");

}  // namespace kormov
