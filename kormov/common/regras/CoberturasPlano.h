#pragma once

#include <QString>

#include <array>
#include <vector>

namespace kormov {

// One coverage of the current plan and the capitals the movement at hand gives it.
struct CoberturaPlano {
    qint16 Ramo = 0;
    qint16 Cobertura = 0;
    QString Descricao{};
    QString Flag_Principal{};    // "S" for the main coverage
    QString Flag_Obrigatoria{};  // "S" for a mandatory coverage
    double Valor = 0;
    double Valor_Anterior = 0;
    double Capital_Minimo = 0;
    double Capital_Maximo = 0;
    QString Sinal_Capital{};
};

// The coverage list of the current plan, numbered from 1 as the program
// counts it: main coverage first, then mandatory before optional, then branch
// from the highest down, then coverage code upwards.
struct CoberturasPlano {
    std::vector<CoberturaPlano> Itens;

    int count() const { return static_cast<int>(Itens.size()); }
    // Entry by its number, 1 to count().
    CoberturaPlano& item(int indice) { return Itens.at(static_cast<size_t>(indice - 1)); }
    const CoberturaPlano& item(int indice) const {
        return Itens.at(static_cast<size_t>(indice - 1));
    }
};

// One of the twelve coverage slots of a movement; branch 0 means an empty slot.
// The layout fields describe where the employer's own import file holds the capital.
struct CoberturaMovimento {
    qint16 Ramo = 0;
    qint16 Cobertura = 0;
    QString Valor = QStringLiteral("0");
    qint32 Posicao = 0;
    qint16 Tamanho = 0;
    qint16 Decimais = 0;
    qint16 Formato = 0;
};

// Slots numbered 1 to 12 are elements 0 to 11.
using CoberturasMovimento = std::array<CoberturaMovimento, 12>;

}  // namespace kormov
