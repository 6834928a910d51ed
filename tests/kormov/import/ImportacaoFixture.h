/*
 * Shared set-up for the import tests. LinhaPadrao builds one fixed-width line of the standard
 * layout, and arquivo writes such lines to a file. AvisosGravados stands in for the window and
 * records what the import reports. ImportacaoTest prepares a sub-group with two plans and gives
 * helpers to seed stored people (armazenado) and to read back MOVIMENTO rows (movimento,
 * contaMovimento) and capitals (cobs). A test usually seeds first, then writes and imports its
 * lines, then compares rows and capitals as pipe-joined text.
 */
#pragma once

#include "kormov/import/AvisosImportacao.h"
#include "platform/text/Windows1252.h"
#include "tests/support/CpfTeste.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <QFile>
#include <QStringList>

#include <array>

#include <ostream>

// Texts printed as text when a check fails.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace importtest {

using testsupport::cpfValido;

// The people the tests' lines are about.
inline const QString kTitular = cpfValido(111444777);
// Three distinct valid CPFs from fixed bases, so every test names the same people and a failed
// check shows a recognisable number.
inline const QString kConjuge = cpfValido(222555888);
inline const QString kOutro = cpfValido(333666999);

// One line of the insurer's standard import layout, field by field; each
// field is written at its place, padded or cut to its width.
struct LinhaPadrao {
    // The defaults make a complete, acceptable line for a person on plan 0001 with a salary of
    // "0500000", so a test sets only the CPF and the fields its case changes.
    QString mov = QStringLiteral("1");
    QString tipo = QStringLiteral("1");
    QString cpf;
    QString nome = QStringLiteral("JOAO DA SILVA");
    QString nascimento = QStringLiteral("15061980");
    QString sexo = QStringLiteral("1");
    QString estadoCivil = QStringLiteral("2");
    QString matricula = QStringLiteral("M-100");
    QString documento{};
    QString digito{};
    QString orgao{};
    QString emissao{};
    QString plano = QStringLiteral("0001");
    QString cargo = QStringLiteral("ANALISTA");
    QString admissao = QStringLiteral("01032020");
    QString salario = QStringLiteral("0500000");
    // Six capital columns of seven characters each, written in array order right after the salary;
    // an empty entry becomes seven spaces.
    std::array<QString, 6> capitais{};
    QString dataMovimento{};
    QString cpfTitular{};
    QString certificado{};
    QString beneficiario{};
    QString grupoDe{};
    QString planoDe{};

    // The widths add up to 215 characters per line. The name starts at offset 14 (1 + 1 + 12),
    // which is what a test counts on when it puts a byte inside a name.
    QString monta() const {
        QString l;
        auto campo = [&l](const QString& v, int largura) {
            // Longer values are cut and shorter ones are padded on the right with spaces, so each
            // field starts at a fixed column whatever its value; "M-100" at width 15 becomes
            // "M-100" followed by ten spaces.
            l += v.left(largura).leftJustified(largura, QLatin1Char(' '));
        };
        campo(mov, 1);
        campo(tipo, 1);
        campo(cpf, 12);
        campo(nome, 40);
        campo(nascimento, 8);
        campo(sexo, 1);
        campo(estadoCivil, 1);
        campo(matricula, 15);
        campo(documento, 12);
        campo(digito, 1);
        campo(orgao, 6);
        campo(emissao, 8);
        campo(plano, 4);
        campo(cargo, 10);
        campo(admissao, 8);
        campo(salario, 7);
        for (const QString& c : capitais) {
            campo(c, 7);
        }
        campo(dataMovimento, 8);
        campo(cpfTitular, 12);
        campo(certificado, 9);
        campo(beneficiario, 1);
        campo(grupoDe, 4);
        campo(planoDe, 4);
        return l;
    }
};

// What the passes showed, as the window would have shown it.
struct AvisosGravados : kormov::AvisosImportacao {
    // Rejections keep their order, so a test can compare the whole list in the file's order.
    QStringList rejeitados;  // "name|error text"
    int itensErro = 0;
    qint64 maximo = 0;
    qint64 valor = 0;
    qint32 linhas = 0;
    QStringList esperas;
    // The progress and counter overrides keep only their last value; wait messages and rejections
    // accumulate, and itensErro counts how many times the error list was asked to show.
    void iniciaProgresso(qint64 m) override { maximo = m; }
    void progresso(qint64 v) override { valor = v; }
    void contador(qint32 n) override { linhas = n; }
    void mensagemEspera(const QString& t) override { esperas << t; }
    void rejeitado(const QString& nome, const QString& erro) override {
        rejeitados << nome + u'|' + erro;
    }
    void exibeItensErro() override { ++itensErro; }
};

// A sub-group with two plans, ready to import files in the insurer's layout:
// plan 1 ("CN") covers the titular (main capital ten salaries within the scale, an
// optional personal-accident coverage) and a spouse at half his capital;
// plan 2 ("AP") covers titulars and dependants with a fixed capital.
class ImportacaoTest : public testsupport::RegrasPlanoTest {
protected:
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        // Base set-up must run first, since the parameter, plans and coverages below are written
        // through it into the same context.
        parametro(kGrupo1, 930);
        auto& s = ctx.Subgrupo_Atual;
        s.Codigo = kGrupo1;
        s.Prefixo_Apolice = kPolice;
        s.SBG_INICVIG = QDate(2025, 1, 1);
        s.SBG_TERMVIG = QDate(2025, 12, 31);
        // The last send, 2024/12/10, comes before the period start of 2025/01/01; an admission
        // between the two (20/12/2024 in the inclusion test) is expected to be covered from
        // 2024/12/01.
        s.SBG_DTULTENV = QDate(2024, 12, 10);
        s.derivaDatas();
        s.SBG_DPS = QStringLiteral("N");
        s.SBG_IMPRDPS = QStringLiteral("N");
        s.SBG_FLG_MIGR = QStringLiteral("S");
        s.SBG_FLG_ACEITO = QStringLiteral("N");
        s.SBG_NOVO = QStringLiteral("N");
        s.SBG_TPIMPORT = 1;
        s.Plano_Unico = 0;
        s.Ramo_AP = 817;

        plano(kGrupo1, {.plano = 1,
                        .escala = QStringLiteral("MS"),
                        .cobertura = QStringLiteral("CN"),
                        .tpconj = 2,
                        .tpdepend = 2,
                        .idadeMin = 18,
                        .idadeMax = 65});
        // The main coverage 930/19 is compulsory, while 817/27 is optional and only gets a capital
        // when the line gives one.
        cobertura(kGrupo1,
                  {.plano = 1, .tipo = 1, .ramo = 930, .cob = 19, .princ = "S", .obrig = "S"});
        cobertura(kGrupo1, {.plano = 1, .tipo = 1, .ramo = 817, .cob = 27, .obrig = "N"});
        cobertura(kGrupo1, {.plano = 1, .tipo = 2, .ramo = 930, .cob = 19, .perc = 50});
        limite(kGrupo1, 1, 2, 930, 19, 0, 200000);
        cobertura(kGrupo1, {.plano = 1, .tipo = 2, .ramo = 817, .cob = 27, .perc = 50});
        limite(kGrupo1, 1, 2, 817, 27, 0, 50000);
        // With a salary line of "0500000", which the tests expect back as 5000, ten salaries give
        // 50000; that lies between 10000 and 400000, so 930/19 comes out as 50000.
        escala(kGrupo1, {.plano = 1, .multsal = 10, .capmin = 10000, .capmax = 400000});

        plano(kGrupo1, {.plano = 2,
                        .escala = QStringLiteral("CP"),
                        .cobertura = QStringLiteral("AP"),
                        .tpconj = 2,
                        .tpdepend = 3,
                        .idadeMin = 14,
                        .idadeMax = 70});
        cobertura(kGrupo1,
                  {.plano = 2, .tipo = 1, .ramo = 930, .cob = 19, .princ = "S", .obrig = "S"});
        cobertura(kGrupo1, {.plano = 2, .tipo = 3, .ramo = 930, .cob = 19, .perc = 10});
        limite(kGrupo1, 2, 3, 930, 19, 0, 100000);
        // Equal minimum and maximum make plan 2's capital a flat 30000, and a type 3 at 10% gets
        // 3000.
        escala(kGrupo1, {.plano = 2, .capmin = 30000, .capmax = 30000});
        // Starts every test with no recorded message boxes, so what a test reads back was shown by
        // its own run.
        platform::ui::MessageBoxSeam::clear();
    }

    // The file, written in the program's code page with CR LF line ends.
    QString arquivo(const QStringList& linhas, const QString& nome = QStringLiteral("mov.txt")) {
        QByteArray bytes;
        for (const QString& l : linhas) {
            // Every line is encoded in Windows-1252 and ended with CR LF, the form the import
            // reads when nothing odd is in the file.
            bytes += platform::text::encodeWindows1252(l) + "\r\n";
        }
        write(nome, bytes);
        return path(nome);
    }

    // Every column of a person's MOVIMENTO row the import writes, as text.
    QString movimento(const QString& cpfPessoa, int tipo) {
        // The row is looked up by this fixture's sub-group, the CPF as an integer and the person's
        // type, so one CPF can have separate rows per type and per sub-group.
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral(
                "SELECT MOV_TPMOV, MOV_IDTITCONJ, MOV_NOME, MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, "
                "MOV_MATRICULA, MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, "
                "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_DTINICVIG, MOV_DTMOV, MOV_SALARIO, "
                "MOV_SALARIO_ANT, MOV_CERTIFIC, MOV_CERTIFIC_TIT, MOV_CPF_NOVO, MOV_BENEF, "
                "MOV_BENEFANT, MOV_FLAG_PROPOSTA, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_FLGIMPORT, "
                "MOV_FLGDUPL FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
            {kGrupo1, cpfPessoa.toLongLong(), tipo});
        if (rs.empty()) {
            // A fixed marker in place of a row, so tests can assert that a person was deleted or
            // never included.
            return QStringLiteral("(none)");
        }
        QStringList v;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant x = rs.value(i);
            // Doubles are printed with up to 12 significant digits in 'g' form, so a salary of
            // 5000.0 compares as "5000".
            v << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'g', 12)
                                                  : x.toString());
        }
        return v.join(QLatin1Char('|'));
    }

    QStringList cobs(const QString& cpfPessoa, int tipo) {
        // Capitals come back as text such as "930/19=50000/0", the branch and coverage first, then
        // two amounts.
        return capitais(kGrupo1, cpfPessoa.toDouble(), tipo);
    }

    int contaMovimento() {
        // There is no WHERE clause, so rows of every sub-group are counted, including ones seeded
        // for another group.
        return ctx.Conexao_Banco.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt();
    }

    // A stored person as a received invoice leaves it.
    void armazenado(const QString& cpfPessoa, int tipo, int tpmov, int planoPessoa = 1,
                    const QString& titular = QStringLiteral("0"), double salario = 5000) {
        // Fixed values that tests check later: name "JOAO DA SILVA", birth 1980/06/15, admission
        // and start of cover 2020/03/01, certificate 777, and the two last flags 'S' and 'N'. A
        // titular is stored with 0 as its titular.
        ctx.Conexao_Banco.execute(
            QStringLiteral(
                "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
                "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
                "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, "
                "MOV_SALARIO_ANT, MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, "
                "MOV_CERTIFIC, MOV_FLAG_PROPOSTA, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
                "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, ?, ?, "
                "'JOAO DA SILVA', '1980/06/15', 1, 2, ?, '2020/03/01', 'M-100', '', '', '', "
                "'00/00/0000', 0, ?, 'ANALISTA', '2020/03/01', ?, 777, 'S', 1, 1, 'S', 'N', 0, 0)"),
            {kGrupo1, cpfPessoa.toLongLong(), tipo, titular.toLongLong(), tpmov, planoPessoa,
             salario});
    }
};

}  // namespace importtest
