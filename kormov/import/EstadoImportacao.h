#pragma once

#include "kormov/import/ErrosLinha.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace kormov {

// Titulars the first pass accepted so far (CPF, 11 digits): a spouse or
// dependant line may follow one of them. Most files hold titulars only, so
// the set is made up only when a line first asks it, from every titular
// accepted until then.
class TitularesAceitos {
public:
    void insert(const QString& cpf) { novos_.push_back(cpf); }
    bool contains(const QString& cpf) {
        for (QString& novo : novos_) {
            conjunto_.insert(std::move(novo));
        }
        novos_.clear();
        return conjunto_.contains(cpf);
    }
    void clear() {
        novos_.clear();
        conjunto_.clear();
    }
    // Room for `n` more titulars before the list grows again.
    void reserve(qsizetype n) { novos_.reserve(novos_.size() + static_cast<size_t>(n)); }

private:
    std::vector<QString> novos_;
    QSet<QString> conjunto_;
};

// The state of one import window across a run: what the user declared, the
// counters the passes advance and the people they rejected.
struct EstadoImportacao {
    // The user declared the file to be the whole insured population.
    bool Massa_Toda = false;
    // The layout in use carries coverage values.
    bool Layout_Com_Coberturas = true;
    // The second pass met a second line for a person it had already handled.
    bool Existe_Duplicado = false;
    // Lines counted by the pass running (the second pass counts its own).
    qint32 Qtd_Registros = 0;
    qint32 Qtd_Aceitos = 0;
    // Lines rejected by the first pass plus duplicates of the second.
    qint32 Qtd_Desprezados = 0;
    // CPF (11 digits) and person type of every line the first pass rejected.
    QStringList CPF_Desprezados;
    QStringList Tipo_Desprezados;
    // The line being validated.
    ErroLinha Erro_Linha;
    // The import file, then the intermediate file the first pass wrote.
    QString Caminho_Arquivo_Carga;
    QString Arquivo_Caminho;
    TitularesAceitos Titulares_Aceitos;

    // What the OK resets before a run.
    void iniciaExecucao(bool massaToda) {
        Massa_Toda = massaToda;
        Layout_Com_Coberturas = true;
        Qtd_Registros = 0;
        Qtd_Aceitos = 0;
        Qtd_Desprezados = 0;
        CPF_Desprezados.clear();
        Tipo_Desprezados.clear();
        Titulares_Aceitos.clear();
    }
};

}  // namespace kormov
