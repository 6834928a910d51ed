#pragma once

#include "kormov/common/Contexto.h"
#include "tests/support/BancoTeste.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace testsupport {

// A sub-group with received invoices written straight into the tables that
// the invoice windows and the bank slip read, and the shared state on it.
class FaturaTest : public BancoTeste {
protected:
    static inline const QString kGrupo = QStringLiteral("0012345670003");

    void SetUp() override;
    void TearDown() override;

    // The sub-group's PARAMETRO row; `tipoGrupoFat` "P" for a single premium.
    void insereParametro(const QString& tipoGrupoFat = QStringLiteral(" "));

    struct Fatura {
        qint32 numero = 123;
        int refatura = 0;
        QDate inicio{2005, 2, 1};
        QDate termino{2005, 2, 28};
        QDate vencimento{2005, 3, 10};
        QDate emissao{2005, 1, 26};
        bool cancelada = false;
        double totalPagar = 1247.5;
        // FAT_ACERTO_COBR ... FAT_RET_IMPOSTO in the table's order.
        double acertoCobr = 10.5, acertoDevol = 2.25, premioLiq = 1234.56, iof = 4.7,
               premioBruto = 1239.26, proLabore = 0, retImposto = 0;
    };
    void insereFatura(const Fatura& f);

    // A BOLETO row of the invoice with every column given a recognisable
    // value ("<column>" without its prefix, amounts as the insurer writes
    // them); `mudancas` overrides columns by their full name.
    QVariantMap boletoPadrao() const;
    void insereBoleto(qint32 fatura, int refatura, const QVariantMap& mudancas = {});

    // The bar-code font file of the build in the program folder.
    void instalaArquivoFonte();

    kormov::Contexto ctx;
};

// The 44 digits of a slip's bar code used by the tests.
inline const QString kCodigoBarras = QStringLiteral("23791234500001247503381260000000000012345670");

// The same sub-group for invoices loaded as the program loads one, a received
// file through the reception: its progress bar and wait label, and the REC
// and GST folders.
class FaturaRecebidaFixture : public FaturaTest {
protected:
    void SetUp() override;

    QWidget janela;
    QProgressBar barra{&janela};
    QLabel rotulo{&janela};
};

}  // namespace testsupport
