#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// Address fields the insurer leaves empty are kept as two blanks.
QString doisBrancosSeVazio(const QString& valor) {
    return valor.isEmpty() ? QStringLiteral("  ") : valor;
}

// A received "dd/mm/yyyy" date as its 8-digit day serial; anything that is
// not a valid date raises 13.
QString serialDaData(const QString& campo) {
    // Parts are cut by fixed position, day at 0, month at 3 and year at 6. The separator
    // characters are never checked, so "01-02-2003" reads like "01/02/2003".
    const QString dia = campo.mid(0, 2);
    const QString mes = campo.mid(3, 2);
    const QString ano = campo.mid(6, 4);
    const auto digitos = [](const QString& t, int n) {
        if (t.size() != n) {
            return false;
        }
        for (const QChar c : t) {
            if (!c.isDigit()) {
                return false;
            }
        }
        return true;
    };
    // Each part must be all digits at its exact width before QDate sees it. So "1/2/2003" or "
    // 1/02/2003" become an invalid date and raise 13.
    const QDate data = digitos(dia, 2) && digitos(mes, 2) && digitos(ano, 4)
                           ? QDate(ano.toInt(), mes.toInt(), dia.toInt())
                           : QDate();
    if (!data.isValid()) {
        throw platform::Error(13, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: data \"%1\"").arg(campo));
    }
    return serialData(data);
}

}  // namespace

void Recepcao::chaveDoRegistro(ChaveLinha& registro, QString& Key) const {
    // Key takes the key stored in colChave under Chave_Registro, or Chave_Registro itself when
    // none is found there.
    const auto chave = ctx_.Registros_Recepcao.colChave().Item(ctx_.Chave_Registro);
    Key = chave ? chave->Key : ctx_.Chave_Registro;
    registro.CODSBG(Chave_Linha.CODSBG);
    registro.NUMFAT(Chave_Linha.NUMFAT);
    registro.NUMREFAT(Chave_Linha.NUMREFAT);
    registro.TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
    registro.SEQUENCIA(Chave_Linha.SEQUENCIA);
}

void Recepcao::Registro_00() {
    auto& m = *ctx_.Registros_Recepcao.objTabMestre();
    leCampos(Linha_Atual, kRegistro00, m);
    for (QString* endereco : {&m.SBG_ENDER, &m.SBG_BAIRRO, &m.SBG_CIDADE, &m.SBG_ESTADO}) {
        *endereco = doisBrancosSeVazio(*endereco);
    }
    TelefoneRecebido telefone;
    leCampos(Linha_Atual, kTelefone00, telefone);
    m.SBG_TELEFONE = telefone.ddd + QLatin1Char(' ') + telefone.numero;

    // Must be set before any later line, since those lines choose their layout by it.
    Layout_Novo = versaoNova(m.SBG_VERSAO);
    chaveDoRegistro(m, m.Key);
    Atualizacao(ctx_).MESTRE_0();
}

void Recepcao::Registro_01() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& m = *registros.objTabMestre();
    leCampos(Linha_Atual, kRegistro01, m);
    for (QString* data : {&m.DT_LIM_ENV, &m.DT_PROCESS, &m.INICVIG, &m.TERMVIG}) {
        *data = serialDaData(*data);
    }
    if (m.FLG_MIGR.isEmpty()) {
        m.FLG_MIGR = QStringLiteral("N");
    }
    // An empty issue date takes the processing date, which the loop above has already turned into
    // a serial.
    m.DTEMIS_FATURA = m.DTEMIS_FATURA.isEmpty() ? m.DT_PROCESS : serialDaData(m.DTEMIS_FATURA);

    Data_Processamento_Arquivo = m.DT_PROCESS;
    // Fixed cutoff date that Registro_07 compares the processing date against.
    Data_Corte_Movimento = serialData(QDate(2005, 5, 13));

    registros.colMestre().Add(registros.objTabMestre(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_PARAMETRO();
}

}  // namespace kormov
