#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// What the rest of both layouts gives for a blank field.
void padroesDoResto(CPY_Vida& v) {
    static const QString zero = QStringLiteral("0");
    for (QString* campo :
         {&v.VAL_ASSIST1, &v.VAL_ASSIST2, &v.COD_SERV1, &v.COD_SERV2, &v.SEQ_MOV, &v.TP_MOV_MULT}) {
        if (campo->isEmpty()) {
            *campo = zero;
        }
    }
    if (v.ULT_POS.isEmpty()) {
        v.ULT_POS = QStringLiteral("S");
    }
}

// "ddmmyyyy" rearranged to "yyyy/mm/dd" as it stands; written into one
// text of its final size (twice per life).
QString amd(const QString& dmy) {
    const QStringView d(dmy);
    QString t;
    t.reserve(10);
    t.append(d.mid(4, 4)).append(u'/').append(d.mid(2, 2)).append(u'/').append(d.left(2));
    return t;
}

// The digits at the given places of a text as one number, or -1 when one of
// them is not an ASCII digit.
int digitos(const QString& texto, int inicio, int quantos) {
    int n = 0;
    for (int i = inicio; i < inicio + quantos; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        n = n * 10 + (c - u'0');
    }
    return n;
}

// A date of ten ASCII characters, digits with slashes where the pattern has
// them, is read without Qt's general parser (twice per life); any other text
// goes through that parser as before. The slashes are at 4 and 7 when the
// year leads, else at 2 and 5.
QDate dataFixa(const QString& texto, int ano, int mes, int dia, const QString& formato) {
    if (texto.size() == 10) {
        const bool anoPrimeiro = ano == 0;
        const int a = digitos(texto, ano, 4);
        const int m = digitos(texto, mes, 2);
        const int d = digitos(texto, dia, 2);
        if (a >= 0 && m >= 0 && d >= 0 && texto[anoPrimeiro ? 4 : 2] == u'/' &&
            texto[anoPrimeiro ? 7 : 5] == u'/') {
            return QDate(a, m, d);
        }
    }
    return QDate::fromString(texto, formato);
}

QDate dataAmd(const QString& texto) {
    return dataFixa(texto, 0, 5, 8, QStringLiteral("yyyy/MM/dd"));
}

QDate dataDma(const QString& texto) {
    return dataFixa(texto, 6, 3, 0, QStringLiteral("dd/MM/yyyy"));
}

// A number written with at least n digits ("125" and "000000125" give
// "00125" for 5); a text that is not a number stays as it is.
QString comZeros(const QString& valor, int n) {
    bool ok = false;
    const qlonglong numero = valor.trimmed().toLongLong(&ok);
    if (!ok || numero < 0) {
        return valor;
    }
    QString texto = QString::number(numero);
    if (texto.size() < n) {
        texto.prepend(QString(n - texto.size(), u'0'));
    }
    return texto;
}

}  // namespace

void Recepcao::Registro_06(bool& NOVO_SUBGRUPO) {
    leCampos(Linha_Atual, kVidaComum, Vida);
    Vida.DTNAS = amd(Vida.DTNAS);
    {
        const QString admissao = amd(Vida.ADMISSAO);
        Vida.ADMISSAO = dataAmd(admissao).isValid() ? admissao : QString();
    }
    {
        const QString& bruta = Vida.EMISS_DOC;
        const QString emissao =
            bruta.left(2) + QLatin1Char('/') + bruta.mid(2, 2) + QLatin1Char('/') + bruta.mid(4, 4);
        Vida.EMISS_DOC = dataDma(emissao).isValid() ? emissao : QStringLiteral("00/00/0000");
    }
    {
        const QDate inicio = dataAmd(amd(Vida.DTINICVIG));
        if (!inicio.isValid()) {
            throw platform::Error(13, QStringLiteral("KORMOV"),
                                  QStringLiteral("Tipos incompatíveis: início de vigência"));
        }
        Vida.DTINICVIG = serialData(inicio);
    }

    // Files processed before the new numbering call exclusions 07 and 08.
    if (numeroInicial(Data_Processamento_Arquivo) < numeroInicial(Data_Corte_Movimento)) {
        if (Vida.TPMOV == QLatin1String("07")) {
            Vida.TPMOV = QStringLiteral("10");
        } else if (Vida.TPMOV == QLatin1String("08")) {
            Vida.TPMOV = QStringLiteral("11");
        }
    }

    // A provisional CPF is the policy number followed by the certificate.
    const qint32 apolice = Calculo_CPF_Aceito.Numero_Apolice;
    const QString certificado = comZeros(Vida.CODSEG, apolice <= 9999 ? 5 : 4);
    const QString prefixo = Calculo_CPF_Aceito.Texto_Apolice + certificado;
    const QString cpf = comZeros(Vida.CPF, 11);
    if (cpf.left(9) == prefixo && apolice < 99999) {
        Flag_CPF_Aceito = QStringLiteral("S");
    }

    if (Layout_Novo) {
        Registro_06_Novo_SeparaDados();
    } else {
        Registro_06_Antigo_SeparaDados();
    }

    if (!NOVO_SUBGRUPO) {
        Registro_06_GravaVida();
        return;
    }
    auto& r = ctx_.Registro_Movimento;
    r.CPF = Vida.CPF;
    r.Tipo = Vida.TPCONJ;
    r.CPF_Titular = Vida.IDTITCONJ;
    r.Nome = Vida.NOMESEG.trimmed();
    r.Data_Nascimento = Vida.DTNAS;
    r.Sexo = Vida.SEXO;
    r.Estado_Civil = Vida.ESTCIVIL;
    r.Tipo_Movimento = QStringLiteral("0");
    r.Inicio_Vigencia = Vida.DTINICVIG;
    r.Data_Movimento = hojeSerial();
    r.Matricula = Vida.MATRICULA.trimmed();
    r.Documento_Numero = Vida.NUM_DOC.trimmed();
    r.Documento_Digito = Vida.DIG_DOC.trimmed();
    r.Documento_Orgao = Vida.ORGAO_DOC.trimmed();
    r.Documento_Emissao = Vida.EMISS_DOC;
    r.Plano = Vida.codPlano;
    r.Cargo = Vida.CARGO;
    r.Admissao = Vida.ADMISSAO;
    r.Salario = Vida.SALARIO;
    r.Salario_Anterior = Vida.SALARIO;
    r.Beneficiario = Vida.BENEF;
    r.Certificado = Vida.CODSEG;
    r.Certificado_Titular = QStringLiteral("0");
    r.CPF_Novo = QStringLiteral("0");
    r.Flag_Proposta = QStringLiteral("S");
    r.Grupo_Origem = ctx_.Subgrupo_Atual.Codigo.right(4);
    r.Plano_Origem = Vida.codPlano;
    // A person of a new group was neither imported nor found twice.
    r.Flag_Importacao = QString();
    r.Flag_Duplicado = QStringLiteral(" ");
    Atualizacao atualizacao(ctx_);
    atualizacao.TABELA_MOVIM_INCL(ctx_.Subgrupo_Atual.Codigo,
                                  Atualizacao::Preenchimento::SemBrancos);
    atualizacao.TABELA_MOVIM_COB_INCL(ctx_.Subgrupo_Atual.Codigo);
}

void Recepcao::Registro_06_Antigo_SeparaDados() {
    const auto capitais = leGrupos(Linha_Atual, kCapitaisVidaAntiga);
    leCampos(Linha_Atual, kVidaAntiga, Vida);
    const auto sinais = leGrupos(Linha_Atual, kSinaisVidaAntiga);
    padroesDoResto(Vida);

    // MN, MA, IP, DMH, DIT, MAJ: the old layout's life coverages by position.
    const qint16 r = ctx_.Subgrupo_Atual.Ramo_AP;
    const std::array<std::pair<qint16, qint16>, 6> coberturas = {
        {{930, 19}, {r, 27}, {r, 35}, {r, 51}, {r, 55}, {r, 54}}};
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (size_t i = 0; i < coberturas.size(); ++i) {
        const double capital = numeroInicial(capitais[i].valor);
        if (capital > 0) {
            CoberturaPlano c;
            c.Ramo = coberturas[i].first;
            c.Cobertura = coberturas[i].second;
            c.Valor = capital;
            c.Valor_Anterior = capital;
            c.Sinal_Capital = sinais[i].valor;
            lista.push_back(c);
        }
    }
}

void Recepcao::Registro_06_Novo_SeparaDados() {
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (const GrupoCapital& g : leGrupos(Linha_Atual, kCapitaisVidaNova)) {
        CoberturaPlano c;
        c.Ramo = static_cast<qint16>(inteiroRecebido(g.ramo, 16));
        c.Cobertura = static_cast<qint16>(inteiroRecebido(g.cobertura, 16));
        c.Valor = inteiroRecebido(g.capital);
        c.Valor_Anterior = c.Valor;
        c.Sinal_Capital = g.sinal;
        lista.push_back(c);
    }
    leCampos(Linha_Atual, kVidaNova, Vida);
    Vida.VAL_ASSIST1.replace(u',', u'.');
    padroesDoResto(Vida);
}

void Recepcao::Registro_06_GravaVida() {
    auto& v = *ctx_.Registros_Recepcao.objTabVida();
    v = Vida;
    chaveDoRegistro(v, v.Key);
    const auto primeiro = [](const QString& sinal) {
        const QString t = sinal.trimmed();
        return t.isEmpty() ? QStringLiteral(" ") : t.left(1);
    };
    v.SINAL_VG = primeiro(Vida.SINAL_VG);
    v.SINAL_AP = primeiro(Vida.SINAL_AP);
    v.SINAL_TOT = primeiro(Vida.SINAL_TOT);
    // The record is written at once and not kept: its key was already
    // stored, and refused when repeated, with the line's key.
    const auto chave = Atualizacao(ctx_).ATUALIZA_VIDAS(v);
    guardaCoberturas(v, chave.certificado, chave.movimento, chave.sequencia);
}

}  // namespace kormov
