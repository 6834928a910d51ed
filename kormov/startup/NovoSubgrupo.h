#pragma once

#include "kormov/common/CaminhoLiberado.h"

#include <QString>

namespace kormov {

struct Contexto;

// What the registration of a new sub-group code leads to.
enum class ResultadoNovoSubgrupo {
    Recusado,      // a message was shown; nothing written, the frame stays
    Encerrar,      // test and official codes mixed: the program ends
    AbrirConexao,  // "LIBERADO.TXT" written: the communication window receives it
};

// The "OK" of the new-code frame: normalises the typed code, refuses it when
// it is malformed or already stored, keeps the test code and official codes
// apart, writes "LIBERADO.TXT" and sets Codigo to "Novas Apólices/Grupos".
ResultadoNovoSubgrupo registraNovoSubgrupo(Contexto& contexto, const QString& digitado);

}  // namespace kormov
