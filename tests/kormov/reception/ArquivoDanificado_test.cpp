#include "tests/kormov/reception/RecepcaoFixture.h"

#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>
#include <QFile>

#include <functional>

namespace {

using testsupport::ArquivoRecebidoTeste;

const QString kMensagemIntegridade = QStringLiteral("Erro de Integridade no Arquivo Recebido");

class ArquivoDanificadoTest : public testsupport::RecepcaoTest {
protected:
    // Thirty people in the group's movement, waiting for their invoice.
    void movimentoPendente() {
        for (int i = 0; i < 30; ++i) {
            ctx.Conexao_Banco.execute(
                QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_NOME) "
                               "VALUES (?, ?, 1, ?)"),
                {kGrupo, 20000000000LL + i, QStringLiteral("SEGURADO %1").arg(i)});
        }
    }

    // An invoice of `quantas` lives of the file's generation.
    ArquivoRecebidoTeste faturaDe(bool novo, int quantas) const {
        std::vector<ArquivoRecebidoTeste::Vida> vidas;
        for (int i = 0; i < quantas; ++i) {
            ArquivoRecebidoTeste::Vida v;
            v.cpf = QString::number(20000000000LL + i);
            v.certificado = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
            v.nome = QStringLiteral("SEGURADO %1").arg(i);
            vidas.push_back(v);
        }
        ArquivoRecebidoTeste a = arquivo(novo);
        a.faturaCompleta(vidas);
        return a;
    }

    // The file's first lines, up to and without line `ate` (0-based).
    static ArquivoRecebidoTeste cortado(const ArquivoRecebidoTeste& a, qsizetype ate) {
        ArquivoRecebidoTeste parte(a.codsbg(), a.fatura(), a.refatura(), a.layoutNovo());
        for (qsizetype i = 0; i < ate; ++i) {
            parte.linhaCrua(a.linhas().at(i));
        }
        return parte;
    }

    // The place of the line that holds the n-th (1-based) record of `tipo`.
    static qsizetype linhaDoTipo(const ArquivoRecebidoTeste& a, const QString& tipo, int n) {
        for (qsizetype i = 0; i < a.linhas().size(); ++i) {
            if (a.linhas().at(i).mid(24, 2) == tipo && --n == 0) {
                return i;
            }
        }
        return -1;
    }

    // Receives the bytes as the invoice return; they must be refused as an
    // integrity error whose explanation holds `motivo`, with nothing stored
    // and the wait label and bar put away.
    void expectBytesRecusados(const QByteArray& bytes, const QString& motivo) {
        const QString relativo = QStringLiteral("REC/M%1.TXT").arg(kGrupo);
        write(relativo, bytes);
        expectArquivoRecusado(path(relativo), motivo);
    }

    void expectArquivoRecusado(const QString& caminho, const QString& motivo) {
        const QStringList antes = testsupport::despejoTabelas(ctx.Conexao_Banco);
        try {
            kormov::Instancia_Recepcao(ctx).Recebe(caminho);
            ADD_FAILURE() << "recebido sem erro";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::erroPrograma);
            EXPECT_EQ(testsupport::mensagemDoErro(e.description()), kMensagemIntegridade);
            EXPECT_TRUE(e.description().contains(motivo)) << e.description().toStdString();
        }
        EXPECT_EQ(testsupport::despejoTabelas(ctx.Conexao_Banco), antes);
        EXPECT_FALSE(ctx.Conexao_Banco.inTransaction());
        EXPECT_TRUE(rotulo.isHidden());
        EXPECT_TRUE(barra.isHidden());
    }
};

// An invoice cut at a line end among its lives has no totals and no invoice
// record: it is refused, and the movement waiting for it stays whole.
TEST_F(ArquivoDanificadoTest, FaturaCortadaEntreAsVidasERecusada) {
    movimentoPendente();
    for (const bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "leiaute novo" : "leiaute antigo");
        const ArquivoRecebidoTeste inteira = faturaDe(novo, 40);
        const ArquivoRecebidoTeste a = cortado(inteira, linhaDoTipo(inteira, "06", 10));
        // The old layout's rates (05) already want the totals; the new
        // layout's lives alone would be an initial load.
        expectBytesRecusados(a.bytes(), novo ? QStringLiteral("O arquivo traz vidas da fatura sem "
                                                              "o registro da fatura (tipo 09)")
                                             : QStringLiteral("Os tipos de registro do arquivo"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), QStringList{"30"});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM VIDAS")), QStringList{"0"});
    }
    // The same lives are the whole file of an initial load.
    ArquivoRecebidoTeste carga(kGrupo, 0, 0, true);
    carga.definicaoMinima();
    carga.registro06(ArquivoRecebidoTeste::Vida{});
    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    EXPECT_TRUE(recebe(carga, true));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), QStringList{"1"});
}

// A return without an invoice (a parameter update) is loaded, and the
// movement sent is not reconciled against an invoice that is not there.
TEST_F(ArquivoDanificadoTest, ArquivoSoDeParametrosNaoMexeNoMovimento) {
    movimentoPendente();
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    ASSERT_TRUE(recebe(a));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), QStringList{"30"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT LOG_STATUS, LOG_OBS FROM CONTROLES")),
              QStringList{"1|OK"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARAMETRO")), QStringList{"1"});
    EXPECT_TRUE(rotulo.isHidden());
    EXPECT_TRUE(barra.isHidden());
}

// Bytes that no scrambled file holds: each case says where the damage is.
TEST_F(ArquivoDanificadoTest, BytesQueOEmbaralhadorNaoEscreveSaoRecusados) {
    const ArquivoRecebidoTeste a = faturaDe(true, 2);
    // Where the first life's line begins in the file: every character is
    // one byte and every line ends with CR LF.
    const qsizetype vida = linhaDoTipo(a, "06", 1);
    qsizetype inicioDaVida = 0;
    for (qsizetype i = 0; i < vida; ++i) {
        inicioDaVida += a.linhas().at(i).size() + 2;
    }
    const QString linhaDaVida = QString::number(vida + 1);
    const struct {
        const char* caso;
        qsizetype coluna;  // 1-based, in the first life's line
        char byte;
        QString motivo;
    } casos[] = {
        {"NUL no nome", 60, '\0',
         QStringLiteral("Linha %1: caractere de controle (código 0) na coluna 60.")
             .arg(linhaDaVida)},
        {"tabulação na matrícula", 140, '\t',
         QStringLiteral("Linha %1: caractere de controle (código 9) na coluna 140.")
             .arg(linhaDaVida)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QByteArray bytes = a.bytes();
        bytes[inicioDaVida + c.coluna - 1] = c.byte;
        expectBytesRecusados(bytes, c.motivo);
    }
}

TEST_F(ArquivoDanificadoTest, PaginaDeCodigoErradaDizALinha) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    // The file written over in UTF-8 by a tool on the way.
    const QByteArray utf8 = platform::text::decodeWindows1252(a.bytes()).toUtf8();
    expectBytesRecusados(utf8, QStringLiteral("Linha 1: gravada em UTF-8"));
}

TEST_F(ArquivoDanificadoTest, ArquivoGrandeDemaisNaoELido) {
    // A sparse file: its size is there, its bytes take no room.
    const QString caminho = path(QStringLiteral("REC/M%1.TXT").arg(kGrupo));
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        ASSERT_TRUE(arquivo.resize(kormov::kTamanhoMaximoRecebido + 1));
    }
    expectArquivoRecusado(
        caminho, QStringLiteral("O arquivo tem %1 bytes").arg(kormov::kTamanhoMaximoRecebido + 1));
    QFile::remove(caminho);
}

TEST_F(ArquivoDanificadoTest, LinhaSemFimNaoETomadaInteira) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    // One line of a megabyte where the next line should begin.
    QByteArray bytes = a.bytes();
    bytes += QByteArray(1 << 20, static_cast<char>(0xB0));
    bytes += "\r\n";
    expectBytesRecusados(
        bytes, QStringLiteral("Linha %1: mais de 4096 caracteres.").arg(a.linhas().size() + 1));
}

TEST_F(ArquivoDanificadoTest, RecusaDeIntegridadeDizALinhaEOMotivo) {
    const struct {
        const char* caso;
        std::function<void(ArquivoRecebidoTeste&)> monta;
        QString motivo;
    } casos[] = {
        {"linha de outra fatura",
         [this](ArquivoRecebidoTeste& a) {
             a.definicaoMinima();
             ArquivoRecebidoTeste outra(kGrupo, 1235, 0, true);
             outra.registro04(ArquivoRecebidoTeste::Escala{});
             a.linhaCrua(outra.linhas().first());
         },
         QStringLiteral("Linha 8: subgrupo, fatura ou refatura diferente do cabeçalho.")},
        {"boleto sem as últimas partes",
         [](ArquivoRecebidoTeste& a) {
             a.definicaoMinima();
             a.parteBoleto(12, ArquivoRecebidoTeste::Boleto{});
             a.parteBoleto(13, ArquivoRecebidoTeste::Boleto{});
             a.parteBoleto(14, ArquivoRecebidoTeste::Boleto{});
         },
         QStringLiteral("Linha 10: boleto sem as partes que seguem a parte 14.")},
        {"sem o registro 01",
         [](ArquivoRecebidoTeste& a) {
             a.registro00();
             a.registro03(ArquivoRecebidoTeste::Plano{});
         },
         QStringLiteral("Linha 2: o registro 01 não segue o registro 00.")},
        {"sem o registro 04",
         [](ArquivoRecebidoTeste& a) {
             a.registro00().registro01();
             a.registro02Novo(1, 1, {ArquivoRecebidoTeste::Cobertura{}});
             a.registro03(ArquivoRecebidoTeste::Plano{});
         },
         QStringLiteral("Os tipos de registro do arquivo (00, 01, 02, 03, leiaute novo) não "
                        "formam um arquivo completo.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ArquivoRecebidoTeste a = arquivo(true);
        c.monta(a);
        expectBytesRecusados(a.bytes(), c.motivo);
    }
}

TEST_F(ArquivoDanificadoTest, ChaveRepetidaDizALinha) {
    ArquivoRecebidoTeste a = arquivo(true);
    a.definicaoMinima();
    a.linhaCrua(a.linhas().at(4));
    try {
        recebe(a);
        ADD_FAILURE() << "recebido sem erro";
    } catch (const platform::Error& e) {
        EXPECT_EQ(testsupport::mensagemDoErro(e.description()),
                  QStringLiteral("Esta chave já está associada a um elemento desta coleção"));
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("Linha %1: a chave %2 repete a de uma linha anterior do arquivo.")
                .arg(a.linhas().size())
                .arg(a.chave(QStringLiteral("03"), 4).remove(u' '))))
            << e.description().toStdString();
    }
}

}  // namespace
