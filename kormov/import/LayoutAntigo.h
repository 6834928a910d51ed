#pragma once

#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/EstadoImportacao.h"
#include "kormov/import/ValidacaoImportacao.h"

#include <QDate>
#include <QString>

namespace kormov {

struct Contexto;

// The codes of the old fixed layout and what they become in the movement
// record.
struct Literais_Layout_Antigo {
    static inline const QString Inclusao = QStringLiteral("INC");
    static inline const QString Alteracao = QStringLiteral("ALT");
    static inline const QString Exclusao = QStringLiteral("CAN");
    static inline const QString Titular = QStringLiteral("00");
    static inline const QString Masculino = QStringLiteral("M");
    static inline const QString Feminino = QStringLiteral("F");
    static inline const QString Solteiro = QStringLiteral("S");
    static inline const QString Casado = QStringLiteral("C");
    static inline const QString Viuvo = QStringLiteral("V");
    static inline const QString Divorciado = QStringLiteral("D");
};

// The first pass of the old fixed layout: only detail lines (record type
// "1") carry movements, all of titulars, with letter codes for the movement
// type, sex and marital status. Each detail line is cut into
// Registro_Movimento, its codes translated and its fields checked, and then
// handed to the steps every layout shares, which write it to the
// intermediate file or list it as rejected.
class LayoutAntigo {
public:
    LayoutAntigo(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos);

    // Reads the whole file, writes "LAYOUT_ANTIGO_" + code + ".txt" (private
    // to its owner) and leaves its path in Arquivo_Caminho. Every line
    // counts in Qtd_Registros, header, trailer and blank lines too. Always
    // true: every accepted line is applied and every rejected one listed,
    // whatever the last line held.
    bool LAYOUT_ANTIGO_OK(const QString& caminho);

    // Cuts one detail line into Registro_Movimento.
    void MONTA_TXT_LAYOUT_ANTIGO(const QString& linha);

    // The checks of the old layout on the line in Registro_Movimento; ends
    // with the shared checks and the writer.
    void Valida_Layout_VANTORA_ANTIGO();

private:
    Contexto& ctx_;
    EstadoImportacao& estado_;
    AvisosImportacao& avisos_;
    ValidacaoImportacao comum_;
    // No birth date may pass the moment the pass runs.
    QDate hoje_;
};

}  // namespace kormov
