#pragma once

#include "platform/errors/Error.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace kormov {

// The errors of a keyed list, numbered as the program's runtime numbers them.
inline constexpr std::int32_t kErroArgumentoInvalido = 5;
inline constexpr std::int32_t kErroForaDoIntervalo = 9;
inline constexpr std::int32_t kErroObjetoNaoDefinido = 91;
inline constexpr std::int32_t kErroChaveDuplicada = 457;

// Raised for a keyed list's errors.
[[noreturn]] void erroColecao(std::int32_t numero);

// An ordered keyed list of records of one class, as the reception keeps the
// records of a received file: insertion order, optional keys unique without
// regard to letter case, the records themselves (shared, never copied), so a
// record fetched stays alive for whoever holds it.
template <typename Registro>
class ColecaoRegistros {
public:
    using Ponteiro = std::shared_ptr<Registro>;

private:
    struct Elemento {
        QString chave;  // case-folded; empty for a record stored without a key
        Ponteiro registro;
    };

public:
    // Stores the caller's record under sKey (none when empty) and clears the
    // caller's reference. A key already present raises 457: the record's Key
    // then holds the new key, it is not stored, and the caller keeps it.
    Ponteiro Add(Ponteiro& registro, const QString& sKey) {
        if (!registro) {
            erroColecao(kErroObjetoNaoDefinido);
        }
        QString chave = sKey.toCaseFolded();
        if (!sKey.isEmpty()) {
            registro->Key = sKey;
            // One lookup finds the place or the duplicate (stored records
            // are never empty).
            Ponteiro& lugar = porChave_[chave];
            if (lugar) {
                erroColecao(kErroChaveDuplicada);
            }
            lugar = registro;
        }
        itens_.push_back({std::move(chave), registro});
        Ponteiro adicionado = std::move(registro);
        registro.reset();
        return adicionado;
    }

    // The record stored under the key, or none. Never raises.
    Ponteiro Item(const QString& chave) const { return porChave_.value(chave.toCaseFolded()); }
    // The record at the 1-based position, or none. Never raises.
    Ponteiro Item(qint64 posicao) const {
        if (posicao < 1 || posicao > Count()) {
            return nullptr;
        }
        return itens_[static_cast<size_t>(posicao - 1)].registro;
    }
    Ponteiro Item(int posicao) const { return Item(static_cast<qint64>(posicao)); }
    Ponteiro Item(const char* chave) const { return Item(QString::fromUtf8(chave)); }

    qint32 Count() const { return static_cast<qint32>(itens_.size()); }

    // Removes by key (a missing one raises 5) or by position (outside 1 to
    // Count raises 9).
    void Remove(const QString& chave) {
        const QString dobrada = chave.toCaseFolded();
        if (chave.isEmpty() || !porChave_.contains(dobrada)) {
            erroColecao(kErroArgumentoInvalido);
        }
        porChave_.remove(dobrada);
        for (auto it = itens_.begin(); it != itens_.end(); ++it) {
            if (it->chave == dobrada) {
                itens_.erase(it);
                break;
            }
        }
    }
    void Remove(qint64 posicao) {
        if (posicao < 1 || posicao > Count()) {
            erroColecao(kErroForaDoIntervalo);
        }
        const auto it = itens_.begin() + static_cast<std::ptrdiff_t>(posicao - 1);
        if (!it->chave.isEmpty()) {
            porChave_.remove(it->chave);
        }
        itens_.erase(it);
    }
    void Remove(int posicao) { Remove(static_cast<qint64>(posicao)); }
    void Remove(const char* chave) { Remove(QString::fromUtf8(chave)); }

    // A new empty list; records fetched before live on with their holders.
    void Clear() {
        itens_.clear();
        porChave_.clear();
    }

    // Iteration in insertion order (the program's For Each).
    class const_iterator {
    public:
        explicit const_iterator(typename std::vector<Elemento>::const_iterator it) : it_(it) {}
        const Ponteiro& operator*() const { return it_->registro; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const const_iterator& outro) const { return it_ != outro.it_; }

    private:
        typename std::vector<Elemento>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(itens_.begin()); }
    const_iterator end() const { return const_iterator(itens_.end()); }

private:
    std::vector<Elemento> itens_;
    QHash<QString, Ponteiro> porChave_;
};

}  // namespace kormov
