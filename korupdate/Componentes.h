#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korupdate {

// How the package of a component is applied.
enum class Tratamento {
    Substituicao,             // the file is replaced
    SubstituicaoComRegistro,  // a component library: replaced and registered again
    ProprioAtualizador,       // already put in place by the library when it was fetched
    SemArquivoNesteSistema,   // a component that has no file on this system
};

struct Componente {
    QString alvo;     // the target name a package carries, in lower case
    QString arquivo;  // the installed file, as the installation names it
    Tratamento tratamento;
};

// The component whose target name is `alvo` (letter case ignored), nothing for
// a name that is none of the installation's. The shared platform library
// (libkormovplatform.so) is no component: the updater itself runs on it.
std::optional<Componente> ComponenteDoAlvo(const QString& alvo);

// The installed files an update may replace.
QStringList ArquivosSubstituiveis();

}  // namespace korupdate
