#pragma once

#include "kormov/invoices/EstadoImpressao.h"
#include "tests/kormov/invoices/FaturaFixture.h"

#include <QLineEdit>

namespace testsupport {

// The bank slip of invoice 123/0 ready to print as the dispatcher readies
// it: the sub-group's parameter row read into the run, the dispatcher's work
// fields, the bar-code font installed and the built-in PDF printer current.
class BoletoTest : public FaturaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sub-group's PARAMETRO row; a test of another employer writes its own.
    virtual void insereParametroDoBoleto() { insereParametro(); }

    kormov::EstadoImpressao run;
    QLineEdit Text1, Text2, Text3;
};

}  // namespace testsupport
