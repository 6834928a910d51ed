#include "tests/support/demo/FaturaDemo.h"

#include "platform/db/Connection.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/settings/Settings.h"
#include "tests/support/FtpServer.h"

#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace testsupport::demo {
namespace {

QString dma(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The capital scale of a group's plan 1: the main capital is the salary times
// the multiple, held within the limits (whole reais).
struct EscalaDemo {
    int multiploDecimos;
    qint64 minimo;
    qint64 maximo;
};

// The first group's plan pays 2,5 salaries; the second group's, the
// transfers' destination, 3.
EscalaDemo escalaDoGrupo(const QString& grupo) {
    return grupo == kSegundoGrupoDemo ? EscalaDemo{30, 10000, 600000}
                                      : EscalaDemo{25, 10000, 500000};
}

ArquivoRecebidoTeste::Escala escalaRecebida(const EscalaDemo& e) {
    ArquivoRecebidoTeste::Escala escala;
    escala.multSalario = QStringLiteral("%1").arg(e.multiploDecimos, 4, 10, QLatin1Char('0'));
    escala.capMin = QStringLiteral("%1").arg(e.minimo * 100, 15, 10, QLatin1Char('0'));
    escala.capMax = QStringLiteral("%1").arg(e.maximo * 100, 15, 10, QLatin1Char('0'));
    return escala;
}

// The main capital the plan's own rule gives a salary (in cents), so that a
// life loaded with it keeps it when the program works it out again.
qint64 capitalDaEscala(const EscalaDemo& e, qint64 salarioCentavos) {
    const qint64 capital =
        std::llround(static_cast<double>(salarioCentavos) * e.multiploDecimos / 1000.0);
    return std::clamp(capital, e.minimo, e.maximo);
}

// Sex as the file codes it: 1 male, 2 female.
enum class Sexo { Masculino = 1, Feminino = 2 };

ArquivoRecebidoTeste::Vida vidaDemo(const EscalaDemo& escala, const char* cpf, const char* nome,
                                    Sexo sexo, const char* nascimento, int certificado,
                                    const char* salario) {
    ArquivoRecebidoTeste::Vida v;
    v.cpf = QString::fromLatin1(cpf);
    v.nome = QString::fromLatin1(nome);
    v.sexo = QString::number(static_cast<int>(sexo));
    v.nascimento = QString::fromLatin1(nascimento);
    v.certificado = QStringLiteral("%1").arg(certificado, 9, 10, QLatin1Char('0'));
    v.matricula = QStringLiteral("M-%1").arg(certificado);
    v.salario = QString::fromLatin1(salario);
    // A document the identity check accepts: no run of digits, issued after birth.
    v.documento = QStringLiteral("%1").arg(27391840 + certificado * 7);
    v.digito = QString::number(certificado % 10);
    v.orgao = QStringLiteral("SSP");
    v.emissao = QStringLiteral("1003200%1").arg(certificado % 10);
    v.inicio = QDate::currentDate().toString(QStringLiteral("'01'MMyyyy"));
    v.capitais = {ArquivoRecebidoTeste::Capital{
        930, 19, capitalDaEscala(escala, v.salario.toLongLong()), QStringLiteral(" ")}};
    return v;
}

// Stored as "yyyy/mm/dd" (dates of birth, admission) or "dd/mm/yyyy"
// (document issue); the file takes "ddmmyyyy".
QString ddmmaaaa(const QVariant& v) {
    const QString t = v.toString();
    if (t.size() == 10 && t[4] == u'/') {
        return t.mid(8, 2) + t.mid(5, 2) + t.left(4);
    }
    if (t.size() == 10 && t[2] == u'/') {
        return t.left(2) + t.mid(3, 2) + t.mid(6, 4);
    }
    return QStringLiteral("00000000");
}

// The employer's own import line of the demonstration group, field by field:
// start column, width.
struct CampoImportacao {
    int posicao;
    int largura;
};
constexpr CampoImportacao kMovimento{1, 3};
constexpr CampoImportacao kTipoSegurado{4, 1};
constexpr CampoImportacao kCpf{5, 14};
constexpr CampoImportacao kNome{19, 30};
constexpr CampoImportacao kNascimento{49, 10};
constexpr CampoImportacao kSexo{60, 1};
constexpr CampoImportacao kEstadoCivil{61, 2};
constexpr CampoImportacao kMatricula{63, 10};
constexpr CampoImportacao kRg{73, 9};
constexpr CampoImportacao kDigitoRg{82, 1};
constexpr CampoImportacao kOrgao{83, 5};
constexpr CampoImportacao kEmissao{88, 10};
constexpr CampoImportacao kPlano{98, 2};
constexpr CampoImportacao kCargo{100, 10};
constexpr CampoImportacao kAdmissao{110, 10};
constexpr CampoImportacao kSalario{120, 12};
constexpr CampoImportacao kCpfTitular{142, 14};
constexpr CampoImportacao kCapitalMn{156, 12};
constexpr CampoImportacao kCapitalIea{168, 10};
constexpr int kLarguraImportacao = 177;

CamposFixos& posicao(CamposFixos& f, const CampoImportacao& c, bool comLargura = true) {
    f.numero(c.posicao, 4);
    if (comLargura) {
        f.numero(c.largura, 2);
    }
    return f;
}

// The premium of a life in cents, billed on the part of each coverage's
// branch (group life 779 and 930, personal accidents 817 and 825), as the
// statement shows a part only for the branches of the invoice's plan: the
// main capital at 0,03%, every other at 0,01%.
struct Premio {
    qint64 vg = 0;
    qint64 ap = 0;
};
void somaPremio(Premio& p, int ramo, int cobertura, qint64 capital) {
    const qint64 premio = cobertura == 19 ? capital * 3 / 100 : capital / 100;
    (ramo == 817 || ramo == 825 ? p.ap : p.vg) += premio;
}

// "1.234,56" from cents.
QString reais(qint64 centavos) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(static_cast<double>(centavos) / 100, 'f', 2);
}

// The check digit of a bank slip's bar code (modulo 11, weights 2 to 9).
int digitoBarras(const QString& semDigito) {
    int soma = 0;
    int peso = 2;
    for (auto i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 0 || d == 10 || d == 11 ? 1 : d;
}

// A field of the typed line with its check digit (modulo 10, weights 2 and 1).
QString comDigito10(const QString& campo) {
    int soma = 0;
    int peso = 2;
    for (auto i = campo.size() - 1; i >= 0; --i) {
        int p = campo.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return campo + QString::number((10 - soma % 10) % 10);
}

// Days from the base of the due-date factor; it restarted at 1000 once it
// reached 9999.
int fatorVencimento(const QDate& vencimento) {
    const QDate reinicio(2025, 2, 22);
    return vencimento >= reinicio ? 1000 + static_cast<int>(reinicio.daysTo(vencimento))
                                  : static_cast<int>(QDate(1997, 10, 7).daysTo(vencimento));
}

// The bank slip of the invoice: its value in the bar code, the typed line
// and both value boxes.
ArquivoRecebidoTeste::Boleto boletoDe(qint64 numero, qint64 centavos, const QDate& emissao,
                                      const QDate& vencimento) {
    ArquivoRecebidoTeste::Boleto b;
    // The free field's 25 digits: wallet, our number and its digit, branch,
    // account and its digit, three zeros.
    const QString livre = QStringLiteral("175") +
                          QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) +
                          QStringLiteral("50742123456000");
    const QString semDigito = QStringLiteral("3419%1%2%3")
                                  .arg(fatorVencimento(vencimento), 4, 10, QLatin1Char('0'))
                                  .arg(centavos, 10, 10, QLatin1Char('0'))
                                  .arg(livre);
    const QString barras =
        semDigito.left(4) + QString::number(digitoBarras(semDigito)) + semDigito.mid(4);
    b.codigoBarras = barras;
    const QString c1 = comDigito10(barras.left(4) + barras.mid(19, 5));
    const QString c2 = comDigito10(barras.mid(24, 10));
    const QString c3 = comDigito10(barras.mid(34, 10));
    b.linhaDigitavel = QStringLiteral("%1.%2 %3.%4 %5.%6 %7 %8")
                           .arg(c1.left(5), c1.mid(5), c2.left(5), c2.mid(5), c3.left(5), c3.mid(5),
                                barras.mid(4, 1), barras.mid(5, 14));
    b.nossoNumero = QStringLiteral("175/%1-5").arg(numero, 8, 10, QLatin1Char('0'));
    b.referencia = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    b.vencimento = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    b.emissao = emissao.toString(QStringLiteral("dd/MM/yyyy"));
    b.processamento = b.emissao;
    b.valorDocumento = reais(centavos);
    b.valorCobrado = reais(centavos);
    // After the due date the slip is paid at the insurer's bank (second line
    // of the place of payment), so no instruction refuses it.
    b.instrucoes = {QStringLiteral("SEGURO DE VIDA EM GRUPO - FATURA %1").arg(numero),
                    QStringLiteral("COBERTURA CONDICIONADA AO PAGAMENTO"),
                    QString(),
                    QStringLiteral("SAC VANTORA 0800 000 0000"),
                    QStringLiteral("OUVIDORIA 0800 000 0001"),
                    QString(),
                    QString(),
                    QString(),
                    QString()};
    b.local2 = QStringLiteral("APÓS O VENCIMENTO SOMENTE NO BANCO VANTORA");
    return b;
}

// The invoice's own records after the definition: the lives, the totals by
// movement type, the summary, the invoice header, its coverages and rates,
// the bank slip and the history, every amount summed from the lives so that
// the viewer, the statement and the slip tell the same total.
void corpoDaFatura(ArquivoRecebidoTeste& a, const std::vector<ArquivoRecebidoTeste::Vida>& vidas,
                   const QDate& hoje) {
    struct Totais {
        qint64 vidas = 0;
        qint64 vg = 0;
        qint64 ap = 0;
        std::map<std::pair<int, int>, qint64> capitais;
    };
    std::map<QString, Totais> porTipo;
    Totais geral;
    for (const auto& v : vidas) {
        a.registro06(v);
        for (Totais* t : {&porTipo[v.tpmov], &geral}) {
            ++t->vidas;
            t->vg += v.premioVg.toLongLong();
            t->ap += v.premioAp.toLongLong();
            for (const auto& c : v.capitais) {
                t->capitais[{c.ramo, c.cobertura}] += c.valor;
            }
        }
    }
    // The insurer's sub-total adds the lives without movement, the included,
    // reinstated and altered; its total adds to that the retroactive
    // exclusions and the lives of several movements. Exclusions come after it.
    const auto soma = [&porTipo](std::initializer_list<const char*> tipos) {
        Totais s;
        for (const char* tipo : tipos) {
            const auto t = porTipo.find(QString::fromLatin1(tipo));
            if (t == porTipo.end()) {
                continue;
            }
            s.vidas += t->second.vidas;
            s.vg += t->second.vg;
            s.ap += t->second.ap;
            for (const auto& [chave, valor] : t->second.capitais) {
                s.capitais[chave] += valor;
            }
        }
        return s;
    };
    porTipo[QStringLiteral("05")] = soma({"00", "01", "02", "03", "04"});
    porTipo[QStringLiteral("10")] = soma({"05", "06", "07"});
    for (const auto& [tipo, t] : porTipo) {
        CamposFixos f;
        f.texto(tipo, 2);
        int grupos = 0;
        for (const auto& [chave, valor] : t.capitais) {
            if (grupos++ < 12) {
                f.numero(chave.first, 4).numero(chave.second, 3).numero(valor, 9);
            }
        }
        for (; grupos < 12; ++grupos) {
            f.numero(0, 16);
        }
        f.numero(t.vidas, 6).numero(t.ap > 0 ? t.vidas : 0, 6).numero(t.vidas, 6);
        f.numero(0, 8).numero(0, 8).numero(t.vg, 10).numero(t.ap, 10).numero(t.vg + t.ap, 10);
        f.branco(6);
        a.linha(QStringLiteral("07"), f.linha());
    }
    const qint64 total = geral.vg + geral.ap;
    {
        CamposFixos f;
        for (const qint64 parte : {geral.vg, geral.ap, qint64{0}}) {
            f.numero(0, 10).numero(0, 10).numero(parte, 10).numero(0, 10).numero(parte, 10);
            f.numero(0, 10).numero(0, 10).numero(parte, 10);
        }
        f.branco(3);
        a.linha(QStringLiteral("08"), f.linha());
    }
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QDate vencimento = hoje.addDays(10);
    {
        const auto dma = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        CamposFixos f;
        f.texto(dma(hoje), 10).texto(dma(vencimento), 10).texto(dma(inicio), 10);
        f.texto(dma(inicio.addMonths(1).addDays(-1)), 10);
        f.texto(QStringLiteral("%1").arg(a.fatura(), 11, 10, QLatin1Char('0')), 11);
        f.texto(QStringLiteral("FAC-%1").arg(a.fatura()), 15);
        for (const qint64 valor :
             {qint64{0}, qint64{0}, total, qint64{0}, total, qint64{0}, qint64{0}, total}) {
            f.numero(valor, 10);
        }
        f.branco(3).branco(10);
        for (int i = 0; i < 10; ++i) {
            f.branco(9);
        }
        f.numero(0, 7).texto(QStringLiteral("P"), 1);
        a.linha(QStringLiteral("09"), f.linha());
    }
    using A = ArquivoRecebidoTeste;
    a.registro02Novo(1, 1,
                     {A::Cobertura{}, A::Cobertura{930, 27, 20000, QStringLiteral("N"),
                                                   QStringLiteral("N"), QStringLiteral("IEA")}},
                     QStringLiteral("18"));
    // The rates of the tests' invoice, with no assistance service, as the
    // demonstration bills none.
    a.linha(QStringLiteral("19"), ArquivoRecebidoTeste::campos19(QString(), QString()));
    a.boleto(boletoDe(a.fatura(), total, hoje, vencimento));
    a.registro17(QStringLiteral("COBRANÇA DE %1 CONFORME MOVIMENTO ENVIADO")
                     .arg(inicio.toString(QStringLiteral("MM/yyyy"))),
                 QString());
}
}  // namespace

QString leiauteRegistro10() {
    CamposFixos f;
    posicao(f, kMovimento).texto(QStringLiteral("A"), 1);
    f.texto(QStringLiteral("INC"), 10)
        .texto(QStringLiteral("ALT"), 10)
        .texto(QStringLiteral("EXC"), 10);
    posicao(f, kTipoSegurado).texto(QStringLiteral("A"), 1);
    f.texto(QStringLiteral("T"), 10).texto(QStringLiteral("C"), 10);
    posicao(f, kCpf).numero(1, 1);  // CPF with its dots and dash
    posicao(f, kNome);
    posicao(f, kNascimento).numero(3, 2);  // dd/mm/yyyy
    posicao(f, kSexo).texto(QStringLiteral("A"), 1);
    f.texto(QStringLiteral("M"), 10).texto(QStringLiteral("F"), 10);
    posicao(f, kEstadoCivil).texto(QStringLiteral("A"), 1);
    for (const char* literal : {"SO", "CA", "VI", "DQ", "DV", "OU"}) {
        f.texto(QString::fromLatin1(literal), 10);
    }
    posicao(f, kMatricula, false).branco(1);
    posicao(f, kRg);
    posicao(f, kDigitoRg, false);
    posicao(f, kOrgao, false).numero(kOrgao.largura, 1);
    posicao(f, kEmissao).numero(3, 2);
    f.numero(kMatricula.largura, 2);
    posicao(f, kPlano).numero(1, 1);
    posicao(f, kCargo);
    posicao(f, kAdmissao).numero(3, 2);
    posicao(f, kSalario).numero(2, 2).numero(3, 1);  // "5.000,00"
    posicao(f, kCpfTitular, false).numero(1, 1);
    return f.linha();
}

QString leiauteRegistro11() {
    CamposFixos f;
    const auto grupo = [&f](int ramo, int cobertura, const CampoImportacao& c, int decimais,
                            int formato) {
        f.numero(ramo, 4).numero(cobertura, 3).numero(c.posicao, 4).numero(c.largura, 4);
        f.numero(decimais, 2).numero(formato, 2);
    };
    grupo(930, 19, kCapitalMn, 2, 3);
    grupo(930, 27, kCapitalIea, 0, 1);
    for (int i = 2; i < 12; ++i) {
        f.numero(0, 19);
    }
    // No movement date in the file: the import takes the day of the import.
    f.numero(0, 2).numero(0, 2);
    return f.linha();
}

QStringList arquivoImportacao() {
    struct Linha {
        const char* movimento;
        const char* cpf;
        const char* nome;
        const char* nascimento;
        const char* sexo;
        const char* estadoCivil;
        const char* matricula;
        const char* salario;
        const char* capitalIea;
    };
    const Linha linhas[] = {
        {"INC", "714.287.938-60", "MARCOS PEREIRA", "12/04/1982", "M", "CA", "M-10", "5.000,00",
         "20000"},
        {"INC", "305.617.492-99", "LUCIA FERREIRA", "03/09/1990", "F", "SO", "M-11", "3.800,00",
         ""},
    };
    QStringList saida;
    for (const Linha& l : linhas) {
        QString t(kLarguraImportacao, u' ');
        const auto campo = [&t](const CampoImportacao& c, const QString& v) {
            t.replace(c.posicao - 1, c.largura, v.left(c.largura).leftJustified(c.largura, u' '));
        };
        campo(kMovimento, QString::fromLatin1(l.movimento));
        campo(kTipoSegurado, QStringLiteral("T"));
        campo(kCpf, QString::fromLatin1(l.cpf));
        campo(kNome, QString::fromLatin1(l.nome));
        campo(kNascimento, QString::fromLatin1(l.nascimento));
        campo(kSexo, QString::fromLatin1(l.sexo));
        campo(kEstadoCivil, QString::fromLatin1(l.estadoCivil));
        campo(kMatricula, QString::fromLatin1(l.matricula));
        campo(kRg, QStringLiteral("4827391"));
        campo(kDigitoRg, QStringLiteral("X"));
        campo(kOrgao, QStringLiteral("SSP"));
        campo(kEmissao, QStringLiteral("10/05/2005"));
        campo(kPlano, QStringLiteral("1"));
        campo(kCargo, QStringLiteral("ANALISTA"));
        campo(kAdmissao, QStringLiteral("01/03/2020"));
        campo(kSalario, QString::fromLatin1(l.salario));
        campo(kCapitalIea, QString::fromLatin1(l.capitalIea));
        saida << t;
    }
    return saida;
}

ArquivoRecebidoTeste::Parametros parametrosDoMes(const QDate& hoje) {
    const QDate inicio(hoje.year(), hoje.month(), 1);
    ArquivoRecebidoTeste::Parametros p;
    p.inicio = dma(inicio);
    p.termino = dma(inicio.addMonths(1).addDays(-1));
    p.processamento = dma(hoje);
    p.limiteEnvio = dma(inicio.addMonths(1).addDays(24));
    p.emissao = dma(inicio.addMonths(1).addDays(27));
    return p;
}

ArquivoRecebidoTeste definicao(const QString& grupo, qint64 fatura) {
    using A = ArquivoRecebidoTeste;
    A a(grupo, fatura, 0, true);
    A::Cabecalho c;
    c.nome = QStringLiteral("METALURGICA EXEMPLO LTDA");
    a.registro00(c).registro01(parametrosDoMes(QDate::currentDate()));
    a.registro02Novo(1, 1,
                     {A::Cobertura{}, A::Cobertura{930, 27, 20000, QStringLiteral("N"),
                                                   QStringLiteral("N"), QStringLiteral("IEA")}});
    a.registro02Novo(1, 2,
                     {A::Cobertura{930, 19, 5000, QStringLiteral("S"), QStringLiteral("S"),
                                   QStringLiteral("MN")}});
    a.registro03(A::Plano{});
    const EscalaDemo escala = escalaDoGrupo(grupo);
    a.registro04(escalaRecebida(escala));
    // The main capital within the scale's own limits, so that every capital
    // the scale gives is one the coverage takes; the optional IEA of a
    // titular: up to 100.000 (whole units).
    const auto inteiro = [](qint64 reais) {
        return QStringLiteral("%1").arg(reais, 7, 10, QLatin1Char('0'));
    };
    a.registro05Novo(1, 1,
                     {A::Limite{930, 19, inteiro(escala.minimo), inteiro(escala.maximo)},
                      A::Limite{930, 27, inteiro(0), inteiro(100000)}});
    // Every file of the group carries its import layout: a received header
    // replaces the stored one.
    a.linha(QStringLiteral("10"), leiauteRegistro10());
    a.linha(QStringLiteral("11"), leiauteRegistro11());
    return a;
}

ArquivoRecebidoTeste cargaInicial(const QString& grupo) {
    ArquivoRecebidoTeste a = definicao(grupo, 0);
    const EscalaDemo escala = escalaDoGrupo(grupo);
    if (grupo == kSegundoGrupoDemo) {
        a.registro06(vidaDemo(escala, "48392017650", "MARIA OLIVEIRA", Sexo::Feminino, "22071988",
                              4, "00610000"));
        return a;
    }
    a.registro06(vidaDemo(escala, "11144477735", "JOSE DA SILVA", Sexo::Masculino, "15061970", 1,
                          "00350000"));
    a.registro06(
        vidaDemo(escala, "52998224725", "ANA SOUZA", Sexo::Feminino, "02021985", 2, "00420000"));
    a.registro06(
        vidaDemo(escala, "39053344705", "CARLOS LIMA", Sexo::Masculino, "30091978", 3, "00280000"));
    return a;
}

ArquivoRecebidoTeste faturaDoMovimento(platform::db::Connection& banco, const QString& grupo,
                                       qint64 numero) {
    const auto rs = banco.query(
        QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? ORDER BY MOV_CPF, MOV_TIPO"),
        {grupo});
    std::vector<ArquivoRecebidoTeste::Vida> vidas;
    int certificadoNovo = 900;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto campo = [&](const char* nome) {
            return rs.at(i, rs.fieldIndex(QString::fromLatin1(nome)));
        };
        ArquivoRecebidoTeste::Vida v;
        const int tpmov = campo("MOV_TPMOV").toInt();
        // An excluded life, or one transferred to another group, is billed as
        // an exclusion (10 is the invoice's total, never a life's): the
        // reconciliation finds what was sent and leaves it out of the rebuilt
        // movement.
        const bool sai = tpmov == 7 || tpmov == 5;
        v.tpmov = tpmov == 0   ? QStringLiteral("00")
                  : tpmov == 2 ? QStringLiteral("03")
                  : sai        ? QStringLiteral("11")
                               : QStringLiteral("01");
        qint64 certificado = static_cast<qint64>(campo("MOV_CERTIFIC").toDouble());
        if (certificado <= 0) {
            certificado = ++certificadoNovo;
        }
        v.certificado = QStringLiteral("%1").arg(certificado, 9, 10, QLatin1Char('0'));
        v.tipo = QString::number(campo("MOV_TIPO").toInt());
        const qint64 titular = static_cast<qint64>(campo("MOV_IDTITCONJ").toDouble());
        v.cpfTitular = titular > 0 ? QString::number(titular) : QString();
        v.nome = campo("MOV_NOME").toString().trimmed().left(40);
        v.nascimento = ddmmaaaa(campo("MOV_DTNASC"));
        v.sexo = QString::number(campo("MOV_SEXO").toInt());
        v.estadoCivil = QString::number(campo("MOV_ESTCIVIL").toInt());
        v.cpf = QString::number(static_cast<qint64>(campo("MOV_CPF").toDouble()));
        v.cargo = campo("MOV_CARGO").toString().trimmed().left(10);
        v.admissao = ddmmaaaa(campo("MOV_ADMISSAO"));
        v.matricula = campo("MOV_MATRICULA").toString().trimmed().left(15);
        v.documento = campo("MOV_DOCTO_NUM").toString().trimmed().left(12);
        v.digito = campo("MOV_DOCTO_DIG").toString().trimmed().left(1);
        v.orgao = campo("MOV_DOCTO_ORGAO").toString().trimmed().left(6);
        v.emissao = ddmmaaaa(campo("MOV_DOCTO_EMISS"));
        v.inicio = ddmmaaaa(campo("MOV_DTINICVIG"));
        v.plano = QStringLiteral("%1").arg(campo("MOV_PLANO").toInt(), 4, 10, QLatin1Char('0'));
        v.salario = QStringLiteral("%1").arg(std::llround(campo("MOV_SALARIO").toDouble() * 100), 8,
                                             10, QLatin1Char('0'));
        const auto cob = banco.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                           "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
            {grupo, campo("MOV_CPF"), campo("MOV_TIPO")});
        v.capitais.clear();
        Premio p;
        for (int c = 0; c < cob.recordCount() && c < 8; ++c) {
            const qint64 valor = static_cast<qint64>(cob.at(c, 2).toDouble());
            v.capitais.push_back(
                {cob.at(c, 0).toInt(), cob.at(c, 1).toInt(), valor, QStringLiteral(" ")});
            // A life that leaves the group is billed nothing more.
            if (!sai) {
                somaPremio(p, cob.at(c, 0).toInt(), cob.at(c, 1).toInt(), valor);
            }
        }
        v.premioVg = QStringLiteral("%1").arg(p.vg, 7, 10, QLatin1Char('0'));
        v.premioAp = QStringLiteral("%1").arg(p.ap, 7, 10, QLatin1Char('0'));
        v.premioTotal = QStringLiteral("%1").arg(p.vg + p.ap, 7, 10, QLatin1Char('0'));
        v.sinalVg = v.sinalAp = v.sinalTotal = QStringLiteral(" ");
        v.assist1 = QStringLiteral("00000");
        vidas.push_back(v);
    }
    ArquivoRecebidoTeste a = definicao(grupo, numero);
    corpoDaFatura(a, vidas, QDate::currentDate());
    return a;
}

bool enviado(platform::db::Connection& banco, const QString& grupo) {
    return banco
               .scalar(QStringLiteral("SELECT SBG_BLOQ FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                       {grupo})
               .toInt() == 1;
}

RespostaAosEnvios::RespostaAosEnvios(const FtpServer& servidor, QString grupo, qint64 primeira)
    : servidor_(servidor), grupo_(std::move(grupo)), numero_(primeira - 1) {}

QStringList RespostaAosEnvios::responde() {
    QStringList respondidos;
    // A send file is named after its group: each group's sends are its own.
    const QStringList envios = QDir(servidor_.path(QStringLiteral("ENV")))
                                   .entryList({grupo_ + QStringLiteral("_*.zsg")}, QDir::Files);
    for (const QString& envio : envios) {
        if (vistos_.contains(envio)) {
            continue;
        }
        platform::db::Connection banco;
        banco.open(platform::programPath(QStringLiteral("KORMOV.mdb")),
                   platform::Settings().databasePassword());
        // The send is committed once the file is on the server and the group locked.
        if (!enviado(banco, grupo_)) {
            continue;
        }
        vistos_.insert(envio);
        const ArquivoRecebidoTeste f = faturaDoMovimento(banco, grupo_, ++numero_);
        servidor_.put(QStringLiteral("REC/M") + grupo_ + QStringLiteral(".zsg"),
                      f.compactado(QStringLiteral("M")));
        respondidos << envio;
    }
    return respondidos;
}

}  // namespace testsupport::demo
