#pragma once

#include "korconn/KorConn.h"
#include "platform/com/Ptr.h"

namespace platform {
class Error;
}

namespace kormov {

// The windows that work with the connection library hand a raised error to
// the library's error object, which reports it as the library reports its
// own; where there is no object, or it fails, the window shows the error in
// a box of its own.

// The library's error object; none where the library cannot make it.
platform::com::Ptr<korconn::_Erro> criaObjetoErro();

// The box a window shows an error in when the library's object did not.
enum class CaixaErro {
    // The program's box (mostraErro): the error's text and the help desk's lines.
    Programa,
    // The error's number, place and description, one a line.
    Detalhes,
};

// Reports `erro` through `objeto` when there is one, else in `caixa`.
void relataErro(korconn::_Erro* objeto, const platform::Error& erro, CaixaErro caixa);

}  // namespace kormov
