#pragma once

#include <QString>

namespace kormov {

// What the load of a typed CPF does with the stored movement of that CPF and
// person type, by the mode of the window and the stored movement type.
enum class AcaoStatus {
    NovaInclusao,         // inclusion of a CPF not registered: the person can be typed
    CpfJaRegistrado,      // "CPF já registrado - " and the name; the CPF box emptied
    CpfNaoEncontrado,     // "CPF não encontrado"; the CPF box emptied
    TransferidoSaida,     // "Segurado transferido para outro grupo"; reset
    ExclusaoTransferido,  // "Exclusão não permitida, ..."; reset
    PessoaNaTela,         // a person is already on screen: nothing at all
    ExclusaoSolicitada,   // "Foi solicitada a exclusão ..."; reset
    Carrega,              // the person is loaded
};

struct LinhaLida {
    bool encontrada = false;
    int tpmov = 0;
    double certificado = 0;
};

// The status rules in the order the load applies them. nomeNaTela: the name
// box already holds text.
AcaoStatus decideStatus(const QString& modo, const LinhaLida& linha, bool nomeNaTela);

// The message of an outcome ("" for those without one) and its icon
// (exclamation unless said).
QString mensagemStatus(AcaoStatus acao, const QString& nome = {});

// An exclusion of a person the insurer has not registered yet (certificate
// 0) is asked first.
bool perguntaSemCertificado(const QString& modo, const LinhaLida& linha);
// The question of that case, three paragraphs.
QString textoPerguntaSemCertificado();

// A loaded exclusion that is already pending offers to undo it.
bool perguntaDesfazer(const QString& modo, int tpmov);

// True when the CPF is the provisional one the insurer made for a person of
// the policy: the policy number (4 digits up to 9999, else 5) followed by the
// certificate (5 digits, or 4 beside a 5-digit policy) as its first 9 digits.
bool Cpf_Aceito(const QString& codigoSubgrupo, double certificado, double cpf);

// The person type an inclusion may take under the plan's spouse and
// dependant rules, for the type chosen (positions of the type list).
int restringeTipo(int escolha, qint16 PLA_TPCONJ, qint16 PLA_TPDEPEND);

}  // namespace kormov
