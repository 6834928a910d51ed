#include "tests/support/ArquivoRecebidoTeste.h"

#include "kormov/common/registros/Criptografa.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>

namespace testsupport {

CamposFixos& CamposFixos::texto(const QString& valor, int largura) {
    if (valor.size() > largura) {
        throw std::invalid_argument("campo maior que sua largura: " + valor.toStdString());
    }
    linha_ += valor.leftJustified(largura, QLatin1Char(' '));
    return *this;
}

CamposFixos& CamposFixos::numero(qint64 valor, int largura) {
    return texto(QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')), largura);
}

CamposFixos& CamposFixos::branco(int largura) {
    linha_ += QString(largura, QLatin1Char(' '));
    return *this;
}

ArquivoRecebidoTeste::ArquivoRecebidoTeste(QString codsbg, qint64 fatura, int refatura,
                                           bool layoutNovo)
    : codsbg_(std::move(codsbg)), fatura_(fatura), refatura_(refatura), layoutNovo_(layoutNovo) {}

QString ArquivoRecebidoTeste::chave(const QString& tipo, int sequencia) const {
    CamposFixos k;
    k.texto(codsbg_, 13)
        .numero(fatura_, 9)
        .numero(refatura_, 2)
        .texto(tipo, 2)
        .numero(sequencia, 7);
    return k.linha();
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::linha(const QString& tipo, const QString& campos) {
    linhas_ << chave(tipo, static_cast<int>(linhas_.size())) + campos;
    return *this;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::linhaCrua(const QString& linha) {
    linhas_ << linha;
    return *this;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro00(const Cabecalho& c) {
    const QString versao = c.versao.isNull()
                               ? (layoutNovo_ ? QStringLiteral("V.7.0") : QStringLiteral("V.6.0"))
                               : c.versao;
    CamposFixos f;
    f.texto(c.nome, 40)
        .texto(c.endereco, 50)
        .texto(c.bairro, 20)
        .texto(c.cep, 8)
        .texto(c.cidade, 30)
        .texto(c.estado, 2)
        .texto(c.ddd, 4)
        .texto(c.telefone, 8)
        .texto(c.estipulante, 40)
        .texto(c.email, 60)
        .texto(versao, 5)
        .texto(c.tipoGrupoFat, 1);
    return linha(QStringLiteral("00"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro01(const Parametros& p) {
    CamposFixos f;
    f.texto(p.cgc, 15)
        .texto(p.apoliceVg, 9)
        .texto(p.apoliceAp, 9)
        .texto(p.cia, 5)
        .texto(p.unidade, 9)
        .texto(p.ramo, 7)
        .texto(p.corretor, 40)
        .texto(p.emailCorretor, 60)
        .texto(p.susep, 14)
        .texto(p.estrVenda, 9)
        .texto(p.estrApoio, 9)
        .texto(p.acaoVenda, 9)
        .texto(p.acaoApoio, 9)
        .texto(p.tpLayout, 1)
        .texto(p.tpResp, 1)
        .texto(p.limiteEnvio, 10)
        .texto(p.processamento, 10)
        .texto(p.inicio, 10)
        .texto(p.termino, 10)
        .texto(p.contrib, 1)
        .texto(p.novo, 1)
        .texto(p.dps, 1)
        .texto(p.matr, 1)
        .texto(p.imprdps, 1)
        .texto(p.migracao, 1)
        .texto(p.emissao, 10);
    return linha(QStringLiteral("01"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro02Novo(int plano, int tipoDep,
                                                           const std::vector<Cobertura>& cob,
                                                           const QString& tipo) {
    CamposFixos f;
    f.numero(plano, 4).numero(tipoDep, 2);
    for (size_t i = 0; i < 12; ++i) {
        if (i < cob.size()) {
            const Cobertura& c = cob[i];
            f.numero(c.ramo, 4)
                .numero(c.cobertura, 4)
                .numero(c.percentual, 5)
                .texto(c.principal, 1)
                .texto(c.obrigatoria, 1)
                .texto(c.descricao, 10);
        } else {
            f.branco(25);
        }
    }
    return linha(tipo, f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro02Antigo(
    int plano, const std::vector<PercentuaisAntigos>& grupos, const QString& tipo) {
    CamposFixos f;
    f.numero(plano, 4);
    for (const auto& grupo : grupos) {
        for (const int percentual : grupo) {
            f.numero(percentual, 5);
        }
    }
    return linha(tipo, f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro03(const Plano& p) {
    CamposFixos f;
    f.numero(p.plano, 4).texto(p.tipoEscala, 8).texto(p.tipoCobert, 2).texto(p.tpConjuge, 1);
    if (layoutNovo_) {
        f.texto(p.tpDepend, 2).texto(p.cobFilho, 1);
    } else {
        f.texto(p.tpDepend, 1);
        for (const qint64 v : p.capMax) {
            f.numero(v, 7);
        }
        for (const qint64 v : p.limDep) {
            f.numero(v, 7);
        }
    }
    f.texto(p.idadeMin, 3)
        .texto(p.idadeMax, 3)
        .texto(p.idadeImpl, 3)
        .texto(p.assist1, 5)
        .texto(p.assist2, 5)
        .texto(p.serv1, 2)
        .texto(p.serv2, 2);
    return linha(QStringLiteral("03"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro04(const Escala& e) {
    CamposFixos f;
    f.numero(e.plano, 4)
        .texto(e.salarioMin, 15)
        .texto(e.idadeMin, 3)
        .texto(e.cargo, 10)
        .texto(e.salarioMax, 15)
        .texto(e.idadeAte, 3)
        .texto(e.multSalario, 4)
        .texto(e.capMin, 15)
        .texto(e.capMax, 15);
    return linha(QStringLiteral("04"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro05Novo(int plano, int tipoDep,
                                                           const std::vector<Limite>& limites) {
    CamposFixos f;
    f.numero(plano, 4).numero(tipoDep, 2);
    for (size_t i = 0; i < 12; ++i) {
        if (i < limites.size()) {
            const Limite& l = limites[i];
            f.numero(l.ramo, 4).numero(l.cobertura, 4).texto(l.minimo, 7).texto(l.maximo, 7);
        } else {
            f.branco(22);
        }
    }
    return linha(QStringLiteral("05"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro06(const Vida& v) {
    CamposFixos f;
    f.texto(v.tpmov, 2)
        .texto(v.certificado, 9)
        .texto(v.tipo, 1)
        .texto(v.cpfTitular, 12)
        .texto(v.nome, 40)
        .texto(v.nascimento, 8)
        .texto(v.sexo, 1)
        .texto(v.estadoCivil, 1)
        .texto(v.cpf, 12)
        .texto(v.cargo, 10)
        .texto(v.admissao, 8)
        .texto(v.matricula, 15)
        .texto(v.documento, 12)
        .texto(v.digito, 1)
        .texto(v.orgao, 6)
        .texto(v.emissao, 8)
        .texto(v.inicio, 8)
        .texto(v.plano, 4)
        .texto(v.salario, 8);
    if (layoutNovo_) {
        for (size_t i = 0; i < 8; ++i) {
            const Capital c = i < v.capitais.size() ? v.capitais[i] : Capital{0, 0, 0, QString()};
            f.numero(c.ramo, 4).numero(c.cobertura, 3).numero(c.valor, 8).texto(c.sinal, 1);
        }
    } else {
        for (size_t i = 0; i < 6; ++i) {
            f.numero(i < v.capitais.size() ? v.capitais[i].valor : 0, 8);
        }
    }
    f.texto(v.premioAp, 7)
        .texto(v.premioVg, 7)
        .texto(v.premioTotal, 7)
        .texto(v.beneficiario, 1)
        .texto(v.meses, 2)
        .texto(v.assist1, 5)
        .texto(v.assist2, 5)
        .texto(v.serv1, 2)
        .texto(v.serv2, 2)
        .texto(v.ultimaPosicao, 1)
        .texto(v.sinalVg, 1)
        .texto(v.sinalAp, 1)
        .texto(v.sinalTotal, 1);
    if (!layoutNovo_) {
        for (size_t i = 0; i < 6; ++i) {
            f.texto(i < v.capitais.size() ? v.capitais[i].sinal : QStringLiteral(" "), 1);
        }
    }
    f.texto(v.sequencia, 3).texto(v.multiplo, 2);
    return linha(QStringLiteral("06"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro20(int plano, int ramo, int cobertura,
                                                       const QString& susep) {
    CamposFixos f;
    f.numero(plano, 4).numero(ramo, 4).numero(cobertura, 4).texto(susep, 20);
    return linha(QStringLiteral("20"), f.linha());
}

QString ArquivoRecebidoTeste::campos07(bool layoutNovo) {
    CamposFixos f;
    if (layoutNovo) {
        f.texto(QStringLiteral("01"), 2);
        f.numero(930, 4).numero(19, 3).numero(150000, 9);
        f.numero(930, 4).numero(27, 3).numero(0, 9);
        f.numero(817, 4).numero(35, 3).numero(75000, 9);
        for (int i = 3; i < 12; ++i) {
            f.numero(0, 4).numero(0, 3).numero(0, 9);
        }
        f.numero(10, 6).numero(8, 6).numero(18, 6);
        f.numero(1250, 8).numero(0, 8).numero(123456, 10).numero(99, 10).numero(123555, 10);
        for (const char* sinal : {" ", " ", " ", "-", " ", "-"}) {
            f.texto(QString::fromLatin1(sinal), 1);
        }
        return f.linha();
    }
    f.texto(QStringLiteral("07"), 2);
    for (const qint64 c : {100000, 0, 0, 0, 0, 5, 7, 7, 7, 7, 20000, 0, 0, 3000, 4000}) {
        f.numero(c, 10);
    }
    f.numero(1, 6).numero(1, 6).numero(2, 6);
    f.numero(0, 8).numero(0, 8).numero(100, 10).numero(200, 10).numero(300, 10);
    f.branco(6);
    return f.linha();
}

QString ArquivoRecebidoTeste::campos08() {
    CamposFixos f;
    for (int g = 1; g <= 3; ++g) {
        for (int i = 1; i <= 8; ++i) {
            f.numero(g * 1000 + i, 10);
        }
    }
    f.texto(QStringLiteral("-"), 1).texto(QStringLiteral(" "), 1).texto(QStringLiteral("+"), 1);
    return f.linha();
}

QString ArquivoRecebidoTeste::campos09(bool layoutNovo, qint64 cancelada) {
    CamposFixos f;
    f.texto(QStringLiteral("26/01/2010"), 10)
        .texto(QStringLiteral("10-02-2010"), 10)
        .texto(QStringLiteral("01/02/2010"), 10)
        .texto(QStringLiteral("28/02/2010"), 10);
    f.texto(QStringLiteral("12345678901"), 11).texto(QStringLiteral("FAC-778899"), 15);
    for (int i = 1; i <= 8; ++i) {
        f.numero(i * 100, 10);
    }
    f.texto(QStringLiteral("-"), 1).branco(1).branco(1).branco(10);
    f.numero(cancelada, 9);
    for (int i = 1; i < 10; ++i) {
        f.branco(9);
    }
    if (layoutNovo) {
        f.numero(150, 7).texto(QStringLiteral("P"), 1);
    }
    return f.linha();
}

QString ArquivoRecebidoTeste::campos19() {
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    f.texto(QStringLiteral(" 930"), 4)
        .texto(QStringLiteral("  19"), 4)
        .numero(12345, 7)
        .numero(0, 7);
    f.texto(QStringLiteral("0930"), 4).texto(QStringLiteral("0027"), 4).numero(500, 7).numero(0, 7);
    f.texto(QStringLiteral("0817"), 4).texto(QStringLiteral("0035"), 4).numero(0, 7).numero(0, 7);
    for (int i = 3; i < 12; ++i) {
        f.numero(0, 4).numero(0, 4).numero(0, 7).numero(0, 7);
    }
    f.numero(12345, 7).numero(10, 7).numero(12355, 7).texto(QStringLiteral("01500"), 5).branco(5);
    f.texto(QStringLiteral("03"), 2).branco(2);
    return f.linha();
}

QString ArquivoRecebidoTeste::campos05Antigo() {
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    for (const qint64 t : {12345, 0, 0, 0, 0, 777, 1, 1, 1, 1, 200, 0, 0, 300, 400}) {
        f.numero(t, 7);
    }
    f.numero(1, 7).numero(2, 7).numero(3, 7).branco(5).branco(5).branco(2).branco(2);
    return f.linha();
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro17(const QString& cobranca,
                                                       const QString& devolucao) {
    CamposFixos f;
    f.texto(cobranca, 100).texto(devolucao, 100);
    return linha(QStringLiteral("17"), f.linha());
}

const std::vector<ArquivoRecebidoTeste::CampoBoleto>& ArquivoRecebidoTeste::camposBoleto() {
    static const std::vector<CampoBoleto> campos{
        {12, 4, &Boleto::produto, "BOL_PRODUTO"},
        {12, 5, &Boleto::banco, "BOL_COD_BANCO"},
        {12, 2, &Boleto::parcela, "BOL_PARCELA"},
        {12, 2, &Boleto::parcelas, "BOL_PARCELA_TOT"},
        {12, 5, &Boleto::aceite, "BOL_ACEITE"},
        {12, 10, &Boleto::carteira, "BOL_CARTEIRA"},
        {12, 10, &Boleto::especie, "BOL_ESPECIE"},
        {12, 4, &Boleto::moeda, "BOL_MOEDA"},
        {12, 10, &Boleto::quantidade, "BOL_QTDE"},
        {12, 15, &Boleto::valorMoeda, "BOL_VAL_MOEDA"},
        {12, 16, &Boleto::cedente, "BOL_CEDENTE"},
        {12, 16, &Boleto::nossoNumero, "BOL_NUMDOCTO"},
        {12, 16, &Boleto::referencia, "BOL_NUMREFCLI"},
        {12, 9, &Boleto::endosso, "BOL_ENDOSSO"},
        {12, 10, &Boleto::vencimento, "BOL_DTVENCTO"},
        {12, 15, &Boleto::obsVencimento, "BOL_OBS_VENCTO"},
        {12, 10, &Boleto::emissao, "BOL_DTEMISS"},
        {12, 10, &Boleto::processamento, "BOL_DTPROC"},
        {12, 10, &Boleto::usoBanco, "BOL_BAIXA_BCO"},
        {12, 13, &Boleto::valorDocumento, "BOL_VAL_DOCTO"},
        {12, 13, &Boleto::desconto, "BOL_VAL_DESC"},
        {12, 13, &Boleto::multa, "BOL_VAL_MULTA"},
        {12, 13, &Boleto::deducao, "BOL_VAL_DEDUCAO"},
        {12, 13, &Boleto::acrescimo, "BOL_VAL_ACRES"},
        {12, 13, &Boleto::valorCobrado, "BOL_VAL_TOTAL"},
        {13, 11, &Boleto::lancamento, "BOL_LANCAM_FINAN"},
        {13, 65, &Boleto::local1, "BOL_LOCPGTO_1"},
        {13, 65, &Boleto::local2, "BOL_LOCPGTO_2"},
        {13, 56, &Boleto::linhaDigitavel, "BOL_BARRAS"},
        {13, 44, &Boleto::codigoBarras, "BOL_COD_BARRAS"},
    };
    return campos;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::parteBoleto(int tipo, const Boleto& b) {
    CamposFixos f;
    if (tipo <= 13) {
        for (const CampoBoleto& c : camposBoleto()) {
            if (c.tipo == tipo) {
                f.texto(b.*c.campo, c.largura);
            }
        }
    } else {
        for (size_t i = 0; i < 3; ++i) {
            f.texto(b.instrucoes[static_cast<size_t>(tipo - 14) * 3 + i], 71);
        }
    }
    return linha(QStringLiteral("%1").arg(tipo), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::boleto(const Boleto& b) {
    for (int tipo = 12; tipo <= 16; ++tipo) {
        parteBoleto(tipo, b);
    }
    return *this;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::faturaCompleta(const std::vector<Vida>& vidas,
                                                           const Boleto& b) {
    definicaoMinima();
    return corpoDaFatura(vidas, b);
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::corpoDaFatura(const std::vector<Vida>& vidas,
                                                          const Boleto& b) {
    if (!layoutNovo_) {
        linha(QStringLiteral("05"), campos05Antigo());
    }
    for (const Vida& v : vidas) {
        registro06(v);
    }
    linha(QStringLiteral("07"), campos07(layoutNovo_));
    linha(QStringLiteral("08"), campos08());
    linha(QStringLiteral("09"), campos09(layoutNovo_));
    if (layoutNovo_) {
        registro02Novo(1, 1,
                       {Cobertura{930, 19, 9900, QStringLiteral("S"), QStringLiteral("S"),
                                  QStringLiteral("MN FAT")}},
                       QStringLiteral("18"));
        linha(QStringLiteral("19"), campos19());
    } else {
        PercentuaisAntigos t{};
        t[0] = 5000;
        registro02Antigo(1, {t, t}, QStringLiteral("18"));
    }
    boleto(b);
    return registro17(QStringLiteral("COBRANÇA DE 01/2010 RECEBIDA"), QString());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::definicaoMinima(const Cabecalho& c,
                                                            const Parametros& p) {
    registro00(c).registro01(p);
    if (layoutNovo_) {
        registro02Novo(1, 1,
                       {Cobertura{}, Cobertura{930, 27, 20000, QStringLiteral("N"),
                                               QStringLiteral("N"), QStringLiteral("IEA")}});
        registro02Novo(1, 2,
                       {Cobertura{930, 19, 5000, QStringLiteral("S"), QStringLiteral("S"),
                                  QStringLiteral("MN")}});
    } else {
        PercentuaisAntigos titular{};
        titular[0] = 10000;
        titular[1] = 20000;
        PercentuaisAntigos conjuge{};
        conjuge[0] = 5000;
        registro02Antigo(1, {titular, conjuge, PercentuaisAntigos{}});
    }
    registro03(Plano{});
    registro04(Escala{});
    if (layoutNovo_) {
        registro05Novo(1, 1, {Limite{}});
    }
    return *this;
}

QByteArray ArquivoRecebidoTeste::bytes() const {
    QByteArray saida;
    for (const QString& l : linhas_) {
        saida += platform::text::encodeWindows1252(kormov::Criptografa(l));
        saida += "\r\n";
    }
    return saida;
}

QString ArquivoRecebidoTeste::grava(const QString& path) const {
    QFile arquivo(path);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(bytes()) < 0) {
        throw std::runtime_error("não foi possível gravar " + path.toStdString());
    }
    return path;
}

QByteArray ArquivoRecebidoTeste::compactado(const QString& prefixo) const {
    const QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("fatura.zsg"));
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (zip == nullptr) {
        throw std::runtime_error("zip_open: " + std::to_string(erro));
    }
    // The buffer stays alive until the archive is written.
    const QByteArray dados = bytes();
    const QByteArray nome = (prefixo + codsbg_ + QStringLiteral(".TXT")).toLatin1();
    zip_source_t* fonte = zip_source_buffer(zip, dados.constData(), dados.size(), 0);
    if (fonte == nullptr || zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_RAW) < 0) {
        zip_source_free(fonte);
        zip_discard(zip);
        throw std::runtime_error("zip_file_add");
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close");
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    }
    return arquivo.readAll();
}

}  // namespace testsupport
