/*
 * Holds the status rules applied when a typed CPF is loaded, together with their messages and the
 * exclusion questions. It also holds the provisional-CPF test and the plan's restriction of person
 * types. decideStatus gives the outcome and mensagemStatus its text; outcomes without text return
 * an empty string.
 */
#include "kormov/movement/RegrasStatus.h"

#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/movement/TelaDigitacao.h"

namespace kormov {

AcaoStatus decideStatus(const QString& modo, const LinhaLida& linha, bool nomeNaTela) {
    // In inclusion mode only presence counts: a found row is a duplicate whatever its movement
    // type.
    if (modo == modo::kIncluir) {
        return linha.encontrada ? AcaoStatus::CpfJaRegistrado : AcaoStatus::NovaInclusao;
    }
    // Every other mode takes the road of an alteration, except where the
    // exclusion is named.
    if (!linha.encontrada) {
        return AcaoStatus::CpfNaoEncontrado;
    }
    // Order matters here. The transfer outcomes come before the check for a person on screen, so
    // they are shown even then. A pending exclusion (type 7) is reported only when the screen is
    // empty. In exclusion mode, type 7 falls through to Carrega, where perguntaDesfazer offers the
    // undo.
    if (linha.tpmov == 5) {
        return AcaoStatus::TransferidoSaida;
    }
    if (linha.tpmov == 4 && modo == modo::kExcluir) {
        return AcaoStatus::ExclusaoTransferido;
    }
    if (nomeNaTela) {
        return AcaoStatus::PessoaNaTela;
    }
    if (linha.tpmov == 7 && modo != modo::kExcluir) {
        return AcaoStatus::ExclusaoSolicitada;
    }
    return AcaoStatus::Carrega;
}

QString mensagemStatus(AcaoStatus acao, const QString& nome) {
    switch (acao) {
        case AcaoStatus::CpfJaRegistrado:
            return QStringLiteral("CPF já registrado - ") + nome;
        case AcaoStatus::CpfNaoEncontrado:
            return QStringLiteral("CPF não encontrado");
        case AcaoStatus::TransferidoSaida:
            return QStringLiteral("Segurado transferido para outro grupo");
        case AcaoStatus::ExclusaoTransferido:
            return QStringLiteral("Exclusão não permitida, segurado transferido de outro grupo");
        case AcaoStatus::ExclusaoSolicitada:
            return QStringLiteral(
                "Foi solicitada a exclusão desse Segurado, porém a movimentação ainda não foi "
                "enviada.");
        case AcaoStatus::NovaInclusao:
        case AcaoStatus::PessoaNaTela:
        case AcaoStatus::Carrega:
            break;
    }
    return {};
}

bool perguntaSemCertificado(const QString& modo, const LinhaLida& linha) {
    // Certificate 0 marks a person the insurer has not registered. Outside exclusion mode, or when
    // no row was found, this is false.
    return linha.encontrada && modo == modo::kExcluir && linha.certificado == 0;
}

QString textoPerguntaSemCertificado() {
    return QStringLiteral(
               "Proponente incluído nesta vigência no programa KORMOV e não transmitido à "
               "Vantora.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "Caso queira efetuar a exclusão do mesmo, digitar uma data de demissão que "
               "antecede ao início de vigência da fatura de competência, onde será apagado do "
               "programa.") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Deseja realmente excluir o segurado?");
}

bool perguntaDesfazer(const QString& modo, int tpmov) {
    return modo == modo::kExcluir && tpmov == 7;
}

bool Cpf_Aceito(const QString& codigoSubgrupo, double certificado, double cpf) {
    bool ok = false;
    // The first nine characters of the sub-group code must parse as the policy number, or the
    // answer is false. A CPF outside 0 to 99999999999, or a negative certificate, is also false.
    const qlonglong apolice = codigoSubgrupo.left(9).toLongLong(&ok);
    if (!ok || cpf < 0 || cpf >= 1e11 || certificado < 0) {
        return false;
    }
    const bool cincoDigitos = apolice > 9999;
    const QString prefixo =
        QString::number(apolice).rightJustified(cincoDigitos ? 5 : 4, QLatin1Char('0'));
    const QString parteCertificado = QString::number(static_cast<qlonglong>(certificado))
                                         .rightJustified(cincoDigitos ? 4 : 5, QLatin1Char('0'));
    const QString onze =
        QString::number(static_cast<qlonglong>(cpf)).rightJustified(11, QLatin1Char('0'));
    // Example: policy 1234 and certificate 567 give 1234 and 00567, so CPF 12340056789 matches
    // through its first nine digits, 123400567. Policy 12345 with certificate 67 gives 12345 and
    // 0067.
    return onze.left(9) == prefixo + parteCertificado;
}

int restringeTipo(int escolha, qint16 PLA_TPCONJ, qint16 PLA_TPDEPEND) {
    // A plan whose spouse flag is not 2 admits only titulars, whatever was chosen.
    if (PLA_TPCONJ != 2) {
        return kTitular;
    }
    // Otherwise the dependant flag swaps the choice: flag 2 turns a dependant into a spouse, and
    // flag 3 turns a spouse into a dependant. Any other pair keeps the choice.
    if (escolha == kDependente && PLA_TPDEPEND == 2) {
        return kConjuge;
    }
    if (escolha == kConjuge && PLA_TPDEPEND == 3) {
        return kDependente;
    }
    return escolha;
}

}  // namespace kormov
