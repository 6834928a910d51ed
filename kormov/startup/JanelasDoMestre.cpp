/*
 * Keeps a table from window name to a maker and an optional after-show loader, fills it in the
 * constructor, and opens windows by name through the working-window frame. abre looks the name up,
 * makes the window with the shared context, and hands it to JanelasTrabalho::abre, which places
 * it, shows it and disables the main window; only then does it run the loader, so each Form_Load
 * sees its window on screen. Windows made with estadoDigitacao_ share that one object, which lives
 * as long as this list. The constructor ends by setting this into contexto_.Janelas, and the
 * destructor takes it out again.
 */
#include "kormov/startup/JanelasDoMestre.h"

#include "kormov/common/Contexto.h"
#include "kormov/exchange/FrmConexao.h"
#include "kormov/exchange/frmLOG.h"
#include "kormov/exchange/frmLogTXT.h"
#include "kormov/import/frmImportacao.h"
#include "kormov/invoices/FrmImpDSA.h"
#include "kormov/invoices/FrmVisFatura.h"
#include "kormov/invoices/frmFatura.h"
#include "kormov/invoices/frmImprimir.h"
#include "kormov/movement/frmConsulta.h"
#include "kormov/movement/frmPrincipal.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "kormov/startup/frmManutencao.h"
#include "kormov/transfers/frmAltCap.h"
#include "kormov/transfers/frmTransfInd.h"
#include "kormov/transfers/frmTransfMassa.h"
#include "platform/errors/Error.h"

namespace kormov {

JanelasDoMestre::JanelasDoMestre(Contexto& contexto, JanelasTrabalho& trabalho)
    : contexto_(contexto), trabalho_(trabalho) {
    // Each key is the window's class name. The lambdas that capture this read trabalho_ or
    // estadoDigitacao_ when the window is made, not when it is registered.
    registra(QStringLiteral("frmManutencao"),
             {[this](Contexto& c) { return std::make_unique<frmManutencao>(c, trabalho_); },
              [](QWidget& janela) { static_cast<frmManutencao&>(janela).Form_Load(); }});
    // frmPrincipal, frmConsulta and frmTransfInd all get the same estadoDigitacao_, so what one of
    // them leaves there is seen by the next opening of any of them.
    registra(QStringLiteral("frmPrincipal"),
             {[this](Contexto& c) { return std::make_unique<frmPrincipal>(c, estadoDigitacao_); },
              [](QWidget& janela) { static_cast<frmPrincipal&>(janela).Form_Load(); }});
    registra(QStringLiteral("frmConsulta"),
             {[this](Contexto& c) { return std::make_unique<frmConsulta>(c, estadoDigitacao_); },
              [](QWidget& janela) { static_cast<frmConsulta&>(janela).Form_Load(); }});
    // An empty carrega means abre runs nothing after the window is shown.
    registra(QStringLiteral("frmImportacao"),
             {[](Contexto& c) { return std::make_unique<frmImportacao>(c); }, {}});
    registra(QStringLiteral("FrmConexao"),
             {[](Contexto& c) { return std::make_unique<FrmConexao>(c); }, {}});
    registra(QStringLiteral("frmLOG"),
             {[](Contexto& c) { return std::make_unique<frmLOG>(c); }, {}});
    // frmLOG::aberta() is read each time frmLogTXT is made, not once at registration.
    registra(QStringLiteral("frmLogTXT"),
             {[](Contexto& c) { return std::make_unique<frmLogTXT>(c, frmLOG::aberta()); }, {}});
    registra(QStringLiteral("frmImprimir"),
             {[](Contexto& c) { return std::make_unique<frmImprimir>(c); },
              [](QWidget& janela) { static_cast<frmImprimir&>(janela).Form_Load(); }});
    registra(QStringLiteral("FrmImpDSA"),
             {[](Contexto& c) { return std::make_unique<FrmImpDSA>(c); },
              [](QWidget& janela) { static_cast<FrmImpDSA&>(janela).Form_Load(); }});
    registra(QStringLiteral("frmFatura"),
             {[](Contexto& c) { return std::make_unique<frmFatura>(c); }, {}});
    registra(QStringLiteral("FrmVisFatura"),
             {[](Contexto& c) { return std::make_unique<FrmVisFatura>(c); }, {}});
    registra(
        QStringLiteral("frmTransfInd"),
        {[this](Contexto& c) { return std::make_unique<frmTransfInd>(c, estadoDigitacao_); }, {}});
    registra(QStringLiteral("frmTransfMassa"),
             {[](Contexto& c) { return std::make_unique<frmTransfMassa>(c); }, {}});
    registra(QStringLiteral("frmAltCap"),
             {[](Contexto& c) { return std::make_unique<frmAltCap>(c); }, {}});
    // Set last, after every entry exists, so code that reaches the list through the context never
    // finds it half-filled.
    contexto_.Janelas = this;
}

JanelasDoMestre::~JanelasDoMestre() {
    // Cleared only while the context still points here, so a different list set into the same
    // context since then is left in place.
    if (contexto_.Janelas == this) {
        contexto_.Janelas = nullptr;
    }
}

QWidget& JanelasDoMestre::abre(const QString& nome, Origem origem, bool ampulheta) {
    // The lookup is exact and case-sensitive: "frmlog" would not find "frmLOG".
    const auto item = janelas_.find(nome);
    if (item == janelas_.end()) {
        // An unknown name throws before anything is made, so no window opens and the main window
        // keeps its enabled state.
        throw platform::Error(platform::erroPrograma, QStringLiteral("AbreJanela"),
                              QStringLiteral("Janela desconhecida: %1").arg(nome));
    }
    // After this call the window belongs to the client area and is deleted when closed; the
    // returned reference is valid only until then.
    QWidget& janela = trabalho_.abre(item->second.cria(contexto_), origem, ampulheta);
    if (item->second.carrega) {
        // Runs after trabalho_.abre has shown and raised the window.
        item->second.carrega(janela);
    }
    return janela;
}

void JanelasDoMestre::habilitaMestre(bool habilitado) {
    trabalho_.habilitaMestre(habilitado);
}

void JanelasDoMestre::registra(const QString& nome, Janela janela) {
    // operator[] inserts a new name or overwrites the entry of an existing one.
    janelas_[nome] = std::move(janela);
}

}  // namespace kormov
