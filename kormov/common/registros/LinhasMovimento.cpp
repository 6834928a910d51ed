#include "kormov/common/registros/LinhasMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/Algarismos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/ColecaoRegistros.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kormov {
namespace {

// Errors as the program's runtime reports them.
constexpr std::int32_t kTiposIncompativeis = 13;
const QString kTextoTiposIncompativeis = QStringLiteral("Tipos incompatíveis");

// One field of a line layout: where it lies and which record field receives it.
struct CampoLinha {
    int posicao;  // 1-based
    int tamanho;
    void (*grava)(RegistroMovimento&, QStringView);
    bool semAparar = false;  // kept as its characters stand
};

// The field's characters copied into the storage the record field already
// has, when it is its own and large enough; a null view gives a null string.
void poeCampo(QString& campo, QStringView valor) {
    if (valor.isNull() || !campo.isDetached() || campo.capacity() < valor.size()) {
        campo = valor.toString();
        return;
    }
    campo.resize(valor.size());
    std::copy(valor.begin(), valor.end(), campo.data());
}

template <int N>
void poeCampo(TextoFixo<N>& campo, QStringView valor) {
    campo = valor;
}

#define CAMPO(nome) [](RegistroMovimento& r, QStringView v) { poeCampo(r.nome, v); }

// Fields every generation shares up to the admission date, with the offset
// of generation 3 (whose person type takes two characters).
std::vector<CampoLinha> camposIniciais(int desvio, bool emissaoSemAparar) {
    return {
        {1, 1, CAMPO(Tipo_Movimento)},
        {2, 1 + desvio, CAMPO(Tipo)},
        {3 + desvio, 12, CAMPO(CPF)},
        {15 + desvio, 40, CAMPO(Nome)},
        {55 + desvio, 8, CAMPO(Data_Nascimento)},
        {63 + desvio, 1, CAMPO(Sexo)},
        {64 + desvio, 1, CAMPO(Estado_Civil)},
        {65 + desvio, 15, CAMPO(Matricula)},
        {80 + desvio, 12, CAMPO(Documento_Numero)},
        {92 + desvio, 1, CAMPO(Documento_Digito)},
        {93 + desvio, 6, CAMPO(Documento_Orgao)},
        {99 + desvio, 8, CAMPO(Documento_Emissao), emissaoSemAparar},
        {107 + desvio, 4, CAMPO(Plano)},
        {111 + desvio, 10, CAMPO(Cargo)},
        {121 + desvio, 8, CAMPO(Admissao)},
    };
}

std::vector<CampoLinha> juntar(std::vector<CampoLinha> a, std::initializer_list<CampoLinha> b) {
    a.insert(a.end(), b);
    return a;
}

const std::vector<CampoLinha>& layoutPadrao() {
    static const std::vector<CampoLinha> campos =
        juntar(camposIniciais(0, true), {
                                            {129, 7, CAMPO(Salario)},
                                            {136, 7, CAMPO(Capital_1)},
                                            {143, 7, CAMPO(Capital_2)},
                                            {150, 7, CAMPO(Capital_3)},
                                            {157, 7, CAMPO(Capital_4)},
                                            {164, 7, CAMPO(Capital_5)},
                                            {171, 7, CAMPO(Capital_6)},
                                            {178, 8, CAMPO(Data_Movimento)},
                                            {186, 12, CAMPO(CPF_Titular)},
                                            {198, 9, CAMPO(Certificado)},
                                            {207, 1, CAMPO(Beneficiario)},
                                            {208, 4, CAMPO(Grupo_Origem)},
                                            {212, 4, CAMPO(Plano_Origem)},
                                        });
    return campos;
}

const std::vector<CampoLinha>& linhaMovimento() {
    static const std::vector<CampoLinha> campos =
        juntar(camposIniciais(0, false), {
                                             {129, 8, CAMPO(Salario)},
                                             {137, 8, CAMPO(Capital_1)},
                                             {145, 8, CAMPO(Capital_2)},
                                             {153, 8, CAMPO(Capital_3)},
                                             {161, 8, CAMPO(Capital_4)},
                                             {169, 8, CAMPO(Capital_5)},
                                             {177, 8, CAMPO(Capital_6)},
                                             {185, 8, CAMPO(Data_Movimento), true},
                                             {193, 12, CAMPO(CPF_Titular)},
                                             {205, 9, CAMPO(Certificado)},
                                             {214, 1, CAMPO(Beneficiario)},
                                             {215, 4, CAMPO(Grupo_Origem)},
                                             {219, 4, CAMPO(Plano_Origem)},
                                             {223, 9, CAMPO(Certificado_Titular)},
                                             {232, 11, CAMPO(CPF_Novo)},
                                         });
    return campos;
}

constexpr int kInicioSlots = 138;
constexpr int kTamanhoSlot = 16;

const std::vector<CampoLinha>& linhaMovimentoCob() {
    static const std::vector<CampoLinha> campos =
        juntar(camposIniciais(1, false), {
                                             {130, 8, CAMPO(Salario)},
                                             {266, 8, CAMPO(Data_Movimento)},
                                             {274, 12, CAMPO(CPF_Titular)},
                                             {286, 9, CAMPO(Certificado)},
                                             {295, 1, CAMPO(Beneficiario)},
                                             {296, 4, CAMPO(Grupo_Origem)},
                                             {300, 4, CAMPO(Plano_Origem)},
                                             {304, 9, CAMPO(Certificado_Titular)},
                                             {313, 11, CAMPO(CPF_Novo)},
                                         });
    return campos;
}

#undef CAMPO

// A view of the field's characters: no copy until a record field keeps them.
// A field starting beyond the end of a short line is a null view.
QStringView cortar(QStringView linha, int posicao, int tamanho) {
    return linha.mid(posicao - 1, tamanho);
}

// A field that starts beyond the end of a short line: nothing of it is there.
bool alemDoFim(QStringView linha, int posicao) {
    return linha.size() < posicao;
}

[[noreturn]] void tiposIncompativeis() {
    throw platform::Error(kTiposIncompativeis, kFonteModuloKorMov, kTextoTiposIncompativeis);
}

// An integer field: an optional sign and digits; anything else is a type mismatch.
qint64 inteiro(QStringView texto) {
    const QStringView t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    const QStringView digitos = negativo || t.startsWith(u'+') ? t.mid(1) : t;
    if (!soDigitos(digitos)) {
        tiposIncompativeis();
    }
    // Up to 18 digits always fit: read at once, without the locale's parser.
    qint64 valor = 0;
    if (digitos.size() <= 18) {
        for (const QChar c : digitos) {
            valor = valor * 10 + (c.unicode() - u'0');
        }
    } else {
        valor = digitos.toLongLong();
    }
    return negativo ? -valor : valor;
}

// Step 1 to 4 of every parser: clear, cut, marital status, single plan.
// Every field the layout holds is written whatever the line holds (a null
// string beyond the end of a short line), so clearing it first would only
// free the storage the write then allocates again; `limpaResto` clears the
// fields `limpaCamposLinha` clears that the layout does not hold.
void cortaCampos(RegistroMovimento& r, const SubgrupoAtual& subgrupo, const QString& linha,
                 const std::vector<CampoLinha>& campos, void (*limpaResto)(RegistroMovimento&)) {
    if (limpaResto != nullptr) {
        limpaResto(r);
    }
    const QStringView l(linha);
    for (const CampoLinha& campo : campos) {
        const QStringView texto = cortar(l, campo.posicao, campo.tamanho);
        campo.grava(r, texto.isNull() || campo.semAparar ? texto : texto.trimmed());
    }
    if (r.Estado_Civil == u"0") {
        r.Estado_Civil = QStringLiteral("5");
    }
    if (subgrupo.Plano_Unico != 0) {
        r.Plano = QString::number(subgrupo.Plano_Unico);
    }
}

// The day serial's eight digits written into the line; a date before the
// serial's start (a negative serial) keeps the general formatting.
void poeSerial(QString& linha, const QDate& data) {
    const qint64 dias = data.isValid() ? inicioSerial().daysTo(data) : 0;
    if (dias < 0 || dias > 99999999) {
        linha += serialData(data);
        return;
    }
    const qsizetype inicio = linha.size();
    linha.resize(inicio + 8);
    QChar* p = linha.data() + inicio + 8;
    qint64 v = dias;
    for (int i = 0; i < 8; ++i, v /= 10) {
        *--p = QChar(static_cast<char16_t>(u'0' + v % 10));
    }
}

QString textoSerial(const QDate& data) {
    QString texto;
    texto.reserve(8);
    poeSerial(texto, data);
    return texto;
}

// The same text written over a record field, in the storage the field
// already holds when it is its own and large enough (a parser refills the
// same fields line after line).
void poeTextoSerial(QString& campo, const QDate& data) {
    if (!campo.isDetached() || campo.capacity() < 8) {
        campo = textoSerial(data);
        return;
    }
    campo.resize(0);
    poeSerial(campo, data);
}

// ddmmyyyy, when the eight characters form a real calendar date the day
// serial can express.
std::optional<QDate> dataDDMMAAAA(QStringView texto) {
    if (texto.size() != 8 || !soDigitos(texto)) {
        return std::nullopt;
    }
    const auto algarismos = [texto](int de, int quantos) {
        int n = 0;
        for (int i = de; i < de + quantos; ++i) {
            n = n * 10 + (texto[i].unicode() - u'0');
        }
        return n;
    };
    const QDate data(algarismos(4, 4), algarismos(2, 2), algarismos(0, 2));
    if (!data.isValid() || data < inicioSerial()) {
        return std::nullopt;
    }
    return data;
}

bool novo(const SubgrupoAtual& subgrupo) {
    return QStringView(subgrupo.SBG_NOVO).trimmed() == u"S";
}

// Generations 2 and 3 replace only an admission of "00000000".
void admissaoPadrao(RegistroMovimento& r, const SubgrupoAtual& subgrupo) {
    static const QString zeros = QStringLiteral("00000000");
    if (novo(subgrupo) && r.Admissao == zeros) {
        r.Admissao = textoSerial(subgrupo.SBG_INICVIG);
    }
    if (r.Tipo != u"1" && r.Admissao == zeros) {
        r.Admissao = textoSerial(subgrupo.SBG_INICVIG);
    }
}

// A salary of digits gets leading zeros up to the width; any other text
// stays as it is.
QString comZerosAEsquerda(const QString& texto, int largura) {
    if (!soDigitos(texto)) {
        return texto;
    }
    qsizetype i = 0;
    while (i < texto.size() - 1 && texto[i] == u'0') {
        ++i;
    }
    return texto.mid(i).rightJustified(largura, QLatin1Char('0'));
}

// Writer helpers: a field is exactly its width, or the line is refused.
using Campo = CampoLinhaMovimentoCob;

[[noreturn]] void naoCabe(Campo campo, int slot, const char* nome, int largura,
                          const QString& valor) {
    throw ValorNaoCabe(
        campo, slot,
        QStringLiteral("O valor \"%1\" não cabe nas %2 posições do campo %3 da linha de movimento.")
            .arg(valor)
            .arg(largura)
            .arg(QString::fromUtf8(nome)));
}

void numero(QString& linha, qint64 valor, int largura, Campo campo, const char* nome,
            int slot = -1) {
    // Every field of every line: the digits go straight into the line.
    if (valor >= 0) {
        char16_t digitos[20];
        int n = 0;
        for (qint64 v = valor; n == 0 || v > 0; v /= 10) {
            digitos[n++] = static_cast<char16_t>(u'0' + v % 10);
        }
        if (n <= largura) {
            // Into the line's reserved room, not one character at a time.
            const qsizetype inicio = linha.size();
            linha.resize(inicio + largura);
            QChar* p = linha.data() + inicio;
            for (int i = n; i < largura; ++i) {
                *p++ = QChar(u'0');
            }
            while (n > 0) {
                *p++ = QChar(digitos[--n]);
            }
            return;
        }
    }
    const QString texto = QString::number(valor);
    if (valor < 0 || texto.size() > largura) {
        naoCabe(campo, slot, nome, largura, texto);
    }
    linha += texto.rightJustified(largura, QLatin1Char('0'));
}

void texto(QString& linha, const QString& valor, int largura, Campo campo, const char* nome) {
    const QStringView v = QStringView(valor).trimmed();
    if (v.size() > largura) {
        naoCabe(campo, -1, nome, largura,
                platform::text::decodeWindows1252(platform::text::encodeWindows1252(v.toString())));
    }
    // One character per Windows-1252 byte, as the file will hold it: what the
    // code page lacks becomes '?'. Written straight into the line.
    const qsizetype inicio = linha.size();
    linha.resize(inicio + largura);
    QChar* p = linha.data() + inicio;
    for (const QChar c : v) {
        if (c.unicode() < 0x80) {
            *p++ = c;
        } else {
            const int codigo = platform::text::windows1252Code(c);
            *p++ = codigo < 0 ? QChar(u'?')
                              : platform::text::fromWindows1252(static_cast<unsigned char>(codigo));
        }
    }
    for (qsizetype i = v.size(); i < largura; ++i) {
        *p++ = QChar(u' ');
    }
}

void data(QString& linha, const QDate& valor, bool serial = false) {
    if (serial) {
        poeSerial(linha, valor);
        return;
    }
    if (valor.isValid() && valor.year() >= 1 && valor.year() <= 9999) {
        // Every date of every line: "ddmmyyyy" written straight into the line.
        const auto poe = [&linha](int n, int casas) {
            for (int d = casas == 4 ? 1000 : 10; d > 0; d /= 10) {
                linha.append(QChar(u'0' + (n / d) % 10));
            }
        };
        poe(valor.day(), 2);
        poe(valor.month(), 2);
        poe(valor.year(), 4);
        return;
    }
    linha +=
        valor.isValid() ? Format(valor, QStringLiteral("ddmmyyyy")) : QStringLiteral("00000000");
}

qint64 inteiroArredondado(double valor) {
    return static_cast<qint64>(arredonda(valor, 0));
}

}  // namespace

void Separa_Linha_Layout_Padrao(RegistroMovimento& r, const SubgrupoAtual& subgrupo,
                                const QString& linha) {
    platform::withErrorSource(kFonteModuloKorMov, [&] {
        cortaCampos(r, subgrupo, linha, layoutPadrao(), [](RegistroMovimento& registro) {
            registro.Certificado_Titular.clear();
            registro.CPF_Novo.clear();
        });

        const auto nascimento = dataDDMMAAAA(r.Data_Nascimento);
        if (nascimento) {
            poeTextoSerial(r.Data_Nascimento, *nascimento);
        } else {
            r.Data_Nascimento = QStringLiteral("00000000");
        }

        // A view, not a copy: the field is then written over in place.
        const QStringView admissaoTexto =
            r.Admissao.isEmpty() ? QStringView(u"00000000") : QStringView(r.Admissao);
        QDate admissao = dataDDMMAAAA(admissaoTexto).value_or(subgrupo.SBG_INICVIG);
        if (novo(subgrupo) || r.Tipo != u"1") {
            admissao = subgrupo.SBG_INICVIG;
        }
        poeTextoSerial(r.Admissao, admissao);

        const auto movimento = dataDDMMAAAA(r.Data_Movimento);
        if (movimento) {
            poeTextoSerial(r.Data_Movimento, *movimento);
        } else {
            r.Data_Movimento = QStringLiteral("0");
        }
    });
}

void Separa_Linha_Movimento(RegistroMovimento& r, const SubgrupoAtual& subgrupo,
                            const QString& linha) {
    platform::withErrorSource(kFonteModuloKorMov, [&] {
        cortaCampos(r, subgrupo, linha, linhaMovimento(), nullptr);
        admissaoPadrao(r, subgrupo);
        r.Salario = comZerosAEsquerda(r.Salario, 7);
    });
}

void Separa_Linha_Movimento_Cob(RegistroMovimento& r, const SubgrupoAtual& subgrupo,
                                const QString& linha, const AplicaSlotCobertura& aplicaSlot) {
    platform::withErrorSource(kFonteModuloKorMov, [&] {
        cortaCampos(r, subgrupo, linha, linhaMovimentoCob(), nullptr);
        // A short line that does not reach the person type leaves it empty.
        if (!(r.Tipo.isEmpty() && linha.size() < 3)) {
            r.Tipo = QString::number(inteiro(r.Tipo));
        }
        admissaoPadrao(r, subgrupo);
        r.Salario = comZerosAEsquerda(r.Salario, 8);

        const QStringView l(linha);
        for (int k = 0; k < kSlotsCoberturaLinha; ++k) {
            const int p = kInicioSlots + kTamanhoSlot * k;
            const QStringView ramoTexto = cortar(l, p, 4).trimmed();
            const QStringView coberturaTexto = cortar(l, p + 4, 4).trimmed();
            const auto ramo = static_cast<qint16>(ramoTexto.isEmpty() ? 0 : inteiro(ramoTexto));
            const auto cobertura =
                static_cast<qint16>(coberturaTexto.isEmpty() ? 0 : inteiro(coberturaTexto));
            if (ramo == 0) {
                continue;
            }
            const QStringView valorTexto = cortar(l, p + 8, 8).trimmed();
            if (valorTexto.isEmpty() && alemDoFim(l, p + 8)) {
                continue;  // the line ends before the capital: nothing to set
            }
            aplicaSlot(ramo, cobertura, static_cast<double>(inteiro(valorTexto)));
        }
    });
}

void Separa_Linha_Layout_Padrao(Contexto& ctx, const QString& linha) {
    Separa_Linha_Layout_Padrao(ctx.Registro_Movimento, ctx.Subgrupo_Atual, linha);
}

void Separa_Linha_Movimento(Contexto& ctx, const QString& linha) {
    Separa_Linha_Movimento(ctx.Registro_Movimento, ctx.Subgrupo_Atual, linha);
}

void Separa_Linha_Movimento_Cob(Contexto& ctx, const QString& linha) {
    std::vector<CoberturaPlano>& itens = ctx.Coberturas_Plano.Itens;
    Separa_Linha_Movimento_Cob(ctx.Registro_Movimento, ctx.Subgrupo_Atual, linha,
                               [&itens](qint16 ramo, qint16 cobertura, double capital) {
                                   if (itens.empty()) {
                                       erroColecao(kErroForaDoIntervalo);
                                   }
                                   for (CoberturaPlano& item : itens) {
                                       if (item.Ramo == ramo && item.Cobertura == cobertura) {
                                           item.Valor = capital;
                                       }
                                   }
                               });
}

namespace {

void montaLinha(QString& l, const DadosLinhaMovimentoCob& d, FormaLinhaMovimentoCob forma) {
    const bool serial = forma.datasSerial;
    numero(l, d.Tipo_Movimento, 1, Campo::Tipo_Movimento, "tipo de movimento");
    numero(l, d.Tipo, 2, Campo::Tipo, "tipo de segurado");
    numero(l, d.CPF, 12, Campo::CPF, "CPF");
    texto(l, d.Nome, 40, Campo::Nome, "nome");
    if (forma.soIdentificacao) {
        return;
    }
    data(l, d.Data_Nascimento, serial);
    numero(l, d.Sexo, 1, Campo::Sexo, "sexo");
    numero(l, d.Estado_Civil, 1, Campo::Estado_Civil, "estado civil");
    texto(l, d.Matricula, 15, Campo::Matricula, "matrícula");
    texto(l, d.Documento_Numero, 12, Campo::Documento_Numero, "número do documento");
    texto(l, d.Documento_Digito, 1, Campo::Documento_Digito, "dígito do documento");
    texto(l, d.Documento_Orgao, 6, Campo::Documento_Orgao, "órgão emissor");
    data(l, leDataDMA(d.Documento_Emissao));
    numero(l, d.Plano, 4, Campo::Plano, "plano");
    texto(l, d.Cargo, 10, Campo::Cargo, "cargo");
    data(l, d.Admissao, serial);
    numero(l, inteiroArredondado(d.Salario * 100), 8, Campo::Salario, "salário");
    for (int k = 0; k < kSlotsCoberturaLinha; ++k) {
        if (k < static_cast<int>(d.Coberturas.size())) {
            const SlotCoberturaLinha& slot = d.Coberturas[static_cast<size_t>(k)];
            numero(l, slot.Ramo, 4, Campo::Ramo, "ramo", k);
            numero(l, slot.Cobertura, 4, Campo::Cobertura, "cobertura", k);
            numero(l, inteiroArredondado(slot.Capital), 8, Campo::Capital, "capital", k);
        } else {
            l += QStringLiteral("0000000000000000");
        }
    }
    switch (d.Tipo_Movimento) {
        case 1:
            data(l, d.Inicio_Vigencia, serial);
            break;
        case 2:
        case 4:
            data(l, d.Inicio_Periodo, serial);
            break;
        default:
            data(l, d.Data_Movimento, serial);
            break;
    }
    numero(l, d.CPF_Titular, 12, Campo::CPF_Titular, "CPF do titular");
    numero(l, d.Certificado, 9, Campo::Certificado, "certificado");
    texto(l, d.Beneficiario, 1, Campo::Beneficiario, "beneficiário");
    numero(l, d.Grupo_Origem, 4, Campo::Grupo_Origem, "grupo de origem");
    numero(l, d.Plano_Origem, 4, Campo::Plano_Origem, "plano de origem");
    numero(l, d.Certificado_Titular, 9, Campo::Certificado_Titular, "certificado do titular");
    numero(l, d.CPF_Novo, 11, Campo::CPF_Novo, "CPF novo");
}

}  // namespace

QString Monta_Linha_Movimento_Cob(const DadosLinhaMovimentoCob& d, FormaLinhaMovimentoCob forma) {
    QString l;
    l.reserve(kTamanhoLinhaMovimentoCob + kComplementoLinhaEnvio);
    montaLinha(l, d, forma);
    return l;
}

QString Monta_Linha_Envio(const DadosLinhaMovimentoCob& dados) {
    // The blanks go into the same reserved line: no second string per line.
    QString l;
    l.reserve(kTamanhoLinhaMovimentoCob + kComplementoLinhaEnvio);
    montaLinha(l, dados, {});
    l.append(QLatin1String("          ", kComplementoLinhaEnvio));
    return l;
}

}  // namespace kormov
