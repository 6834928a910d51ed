#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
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
    m.SBG_NOME = corta(40);
    m.SBG_ENDER = doisBrancosSeVazio(corta(50));
    m.SBG_BAIRRO = doisBrancosSeVazio(corta(20));
    m.SBG_CEP = corta(8);
    m.SBG_CIDADE = doisBrancosSeVazio(corta(30));
    m.SBG_ESTADO = doisBrancosSeVazio(corta(2));
    const QString ddd = corta(4);
    const QString telefone = corta(8);
    m.SBG_TELEFONE = ddd + QLatin1Char(' ') + telefone;
    m.NOME_ESTIPUL = corta(40);
    m.SBG_EMAIL = corta(60);
    m.SBG_VERSAO = corta(5);
    m.SBG_TIPO_GRUPO_FAT = cortaBruto(1);

    Layout_Novo = versaoNova(m.SBG_VERSAO);
    chaveDoRegistro(m, m.Key);
    Atualizacao(ctx_).MESTRE_0();
}

void Recepcao::Registro_01() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& m = *registros.objTabMestre();
    m.SBG_CGC = corta(15);
    m.APOLICE_VG = corta(9);
    m.APOLICE_AP = corta(9);
    m.COD_CIA = corta(5);
    m.COD_UNID_EMIS = corta(9);
    m.COD_RAMO = corta(7);
    m.CORR_NOME = corta(40);
    m.CORR_EMAIL = corta(60);
    m.CORR_SUSEP = corta(14);
    m.ESTR_VENDA = corta(9);
    m.ESTR_APOIO = corta(9);
    m.ACAO_VENDA = corta(9);
    m.ACAO_APOIO = corta(9);
    m.TP_LAYOUT = corta(1);
    m.TP_RESPONS = corta(1);
    m.DT_LIM_ENV = serialDaData(corta(10));
    m.DT_PROCESS = serialDaData(corta(10));
    m.INICVIG = serialDaData(corta(10));
    m.TERMVIG = serialDaData(corta(10));
    m.CONTRIB = corta(1);
    m.NOVO = corta(1);
    m.DPS = corta(1);
    m.MATR = corta(1);
    m.IMPRDPS = corta(1);
    m.FLG_MIGR = corta(1);
    if (m.FLG_MIGR.isEmpty()) {
        m.FLG_MIGR = QStringLiteral("N");
    }
    const QString emissao = corta(10);
    m.DTEMIS_FATURA = emissao.isEmpty() ? m.DT_PROCESS : serialDaData(emissao);

    Data_Processamento_Arquivo = m.DT_PROCESS;
    Data_Corte_Movimento = serialData(QDate(2005, 5, 13));

    registros.colMestre().Add(registros.objTabMestre(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_PARAMETRO();
}

}  // namespace kormov
