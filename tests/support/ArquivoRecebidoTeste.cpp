#include "tests/support/ArquivoRecebidoTeste.h"

#include "kormov/common/Criptografa.h"
#include "platform/text/Windows1252.h"

#include <QFile>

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

ArquivoRecebidoTeste& ArquivoRecebidoTeste::definicaoMinima() {
    registro00().registro01();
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

}  // namespace testsupport
