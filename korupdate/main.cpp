// The updater, started once by the autostart entry the connection library
// wrote when it fetched an update (with KORMOV_PASTA naming the installation).
#include "korupdate/modGeral.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        return korupdate::modGeral::Main();
    } catch (const platform::Error& erro) {
        korupdate::modGeral::TratarErro(erro);
        return 1;
    }
}
