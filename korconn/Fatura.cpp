#include "korconn/Fatura.h"

#include "korconn/Falhas.h"
#include "korconn/modGeral.h"

namespace korconn {

Fatura::Fatura(platform::com::ServerModule& modulo) : Object(modulo, {IID__Fatura_1_0}) {
    Inicializar();
}

HRESULT Fatura::raw_DownLoadOCX(QVariant* StrFile, QVariant* StrDirServ, QVariant* StrDirWin,
                                bool* resultado) {
    if (!StrFile || !StrDirServ || !StrDirWin || !resultado) {
        return platform::com::E_POINTER;
    }
    *resultado = false;
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Fatura.DownLoadOCX")); });
}

HRESULT Fatura::put_CargaInicial(bool valor) {
    Estado().CargaInicial = valor;
    return platform::com::S_OK;
}

HRESULT Fatura::put_SubGrupo(const QString&) {
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Fatura.SubGrupo")); });
}

HRESULT Fatura::get_SubGrupo(QString* valor) {
    if (!valor) {
        return platform::com::E_POINTER;
    }
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Fatura.SubGrupo")); });
}

HRESULT Fatura::raw_Receber(bool* resultado) {
    if (!resultado) {
        return platform::com::E_POINTER;
    }
    *resultado = false;
    return platform::com::guarded([] { NaoDisponivel(QStringLiteral("Fatura.Receber")); });
}

HRESULT Fatura::raw_ExcluirFaturasDoVantora() {
    return platform::com::guarded(
        [] { NaoDisponivel(QStringLiteral("Fatura.ExcluirFaturasDoVantora")); });
}

}  // namespace korconn
