/*
 * Lists the components the updater knows, each with a target name, its file on this system and how
 * it is handled. Lookups go through the table in order, ignoring case, and the first match wins.
 * Entries with an empty file name are marked as having no file on this system.
 */
#include "korupdate/Componentes.h"

namespace korupdate {
namespace {

// In the order the names are compared.
const Componente kComponentes[] = {
    {QStringLiteral("kormov"), QStringLiteral("kormov"), Tratamento::Substituicao},
    {QStringLiteral("korupdate"), QStringLiteral("korupdate"), Tratamento::ProprioAtualizador},
    {QStringLiteral("libkorconn.so"), QStringLiteral("libKorConn.so"),
     Tratamento::SubstituicaoComRegistro},
    {QStringLiteral("vantzip.dll"), QString(), Tratamento::SemArquivoNesteSistema},
    {QStringLiteral("dovoruv.dll"), QString(), Tratamento::SemArquivoNesteSistema},
    {QStringLiteral("kormovhlp.chm"), QString(), Tratamento::SemArquivoNesteSistema},
};

}  // namespace

// Returns a copy of the first entry whose target matches alvo, ignoring case. An unknown name
// gives nullopt.
std::optional<Componente> ComponenteDoAlvo(const QString& alvo) {
    for (const Componente& c : kComponentes) {
        if (alvo.compare(c.alvo, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return std::nullopt;
}

// Collects, in table order, the file names of the entries handled by plain replacement or
// replacement with registration.
QStringList ArquivosSubstituiveis() {
    QStringList arquivos;
    for (const Componente& c : kComponentes) {
        if (c.tratamento == Tratamento::Substituicao ||
            c.tratamento == Tratamento::SubstituicaoComRegistro) {
            arquivos.append(c.arquivo);
        }
    }
    return arquivos;
}

}  // namespace korupdate
