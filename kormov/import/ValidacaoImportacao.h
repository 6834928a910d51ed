#pragma once

#include "kormov/common/ArquivoTXT.h"
#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/CacheEscala.h"
#include "kormov/import/EstadoImportacao.h"
#include "kormov/import/UltimoSerial.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace kormov {

struct Contexto;

// The first pass of an import: each line of the file is cut into
// Registro_Movimento, checked by its layout's rules and the rules every
// layout shares, and either written to the intermediate file or listed as
// rejected with the text of every check it failed.
class ValidacaoImportacao {
public:
    ValidacaoImportacao(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos);

    // The insurer's standard layout. Reads the whole file, writes the
    // intermediate file "LAYOUT_VNV_" + code + ".txt" (private to its owner)
    // and leaves its path in Arquivo_Caminho. Always true: the caller tells a
    // file without lines by Qtd_Registros being 0 (the pass has then told the
    // user why).
    bool LAYOUT_VANTORA_OK(const QString& caminho);

    // The checks of the insurer's layout on the line in Registro_Movimento;
    // ends with the shared checks and the writer. `ultimaIncompleta`: the
    // line is the last of a file that ends in the middle of it.
    void Valida_Layout_VANTORA(bool ultimaIncompleta = false);

    // For an alteration or exclusion: the person must be stored.
    void VERIFICA_SEGURADO_EXISTE();
    // The checks every layout shares, and the coverage map of the insurer's
    // and the old layouts.
    void Valida_Layout_COMUM();
    // Writes the line's record to the intermediate file, or lists the line
    // as rejected.
    void Gerar_Arquivo_auxiliar();
    // Lists the line in Registro_Movimento as rejected.
    void MONTA_ITENS_ERRO();

    // The intermediate file the writer appends to (open while a pass runs).
    ArquivoTXT& arquivoAuxiliar() { return auxiliar_; }

private:
    // Loads the conditions of a plan unless they are the ones loaded last.
    void carregaPlano(qint16 plano);
    bool planoExiste(qint16 plano);
    bool titularConhecido(const QString& cpfTitular);

    Contexto& ctx_;
    EstadoImportacao& estado_;
    AvisosImportacao& avisos_;
    ArquivoTXT auxiliar_;
    QHash<qint16, bool> planos_;
    qint16 planoCarregado_ = -1;
    CacheEscala escala_;
    UltimoSerial inicio_;
    // No date may pass the day the pass runs on.
    QDate hoje_;
};

// A CPF of digits rewritten as a number of at least 11 digits
// ("011144477735" -> "11144477735").
QString cpfOnzeDigitos(const QString& cpf);

// Opens `caminho` for writing as a new, empty file that only its owner may
// read, whatever it held before.
void criaArquivoPrivado(ArquivoTXT& arquivo, const QString& caminho);

}  // namespace kormov
