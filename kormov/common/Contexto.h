#pragma once

#include "kormov/common/RegistroMovimento.h"
#include "kormov/startup/database/SubgrupoAtual.h"
#include "platform/db/Connection.h"

namespace kormov {

// The program's shared state: what every window, class and module of the main
// program reads and writes. One instance lives for the whole run (tests make
// their own); code reaches it by reference, never through a global.
struct Contexto {
    // The one connection to the local database, open from start-up to the end.
    platform::db::Connection Conexao_Banco;
    SubgrupoAtual Subgrupo_Atual;
    // The movement being handled; never reset as a whole (see its header).
    RegistroMovimento Registro_Movimento;
};

}  // namespace kormov
