#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace kormov {

// The modes of movement entry, as Modo_Digitacao holds them.
namespace modo {
inline const QString kIncluir = QStringLiteral("incluir");
inline const QString kAlterar = QStringLiteral("alterar");
inline const QString kExcluir = QStringLiteral("excluir");
// An exclusion being undone.
inline const QString kDesfazer = QStringLiteral("desfazer");
inline const QString kConsultar = QStringLiteral("consultar");
inline const QString kImprimir = QStringLiteral("imprimir");
}  // namespace modo

// What movement entry keeps for the whole run, whether its window is open or
// not: the next opening finds the mode and the last loaded movement type as
// the last one left them. The query and the transfer windows read and write it too.
struct EstadoDigitacao {
    // One of the modes above, or empty (no entry mode).
    QString Modo_Digitacao;
    // 1 while the follow list is shown beside the entry window.
    int Acompanhamento_Ativo = 0;
    // The person's data passed the validation once; every later change of a
    // field validates again, until the next reset.
    bool Dados_Confirmados = false;
    // MOV_TPMOV of the person last loaded; a reset keeps it.
    int Tipo_Movimento_Lido = 0;
    // "S" when the last saved movement needs an enrolment proposal.
    QString Flag_Proposta_Necessaria;
    // MOV_CERTIFIC of the person last loaded.
    qint32 Certificado_Lido = 0;
    // The plan of the person last loaded; a refused plan change returns to it.
    qint16 Plano_Anterior = 0;
    // "TransfInd" while the individual transfer window shows the movement
    // list as its side list, empty otherwise; that window sets it.
    QString Modo_TransfInd;

    // The windows a pick in the movement list writes into (its CPF box and
    // type list, or the transfer's CPF box "TxtCPFInd"), each set by the
    // window itself while it is open; empty when it is not.
    QPointer<QWidget> Janela_Digitacao;
    QPointer<QWidget> Janela_TransfInd;
};

// What the entry window knows of the person on screen while it is open.
struct DadosJanelaDigitacao {
    // MOV_PLANO_DE of the loaded person: the plan he was transferred from, 0 for none.
    qint16 Plano_Origem_Lido = 0;
    // The titular of the spouse or dependant on screen.
    int Sexo_Titular = 0;
    int Estado_Civil_Titular = 0;
    QString Vigencia_Titular;  // "dd/mm/yyyy"
    QString Demissao_Titular;  // "dd/mm/yyyy", empty for none
    // Start of cover of the movement ("yyyy/mm/dd"), the reference of the age.
    QString Data_Vigencia;
};

}  // namespace kormov
