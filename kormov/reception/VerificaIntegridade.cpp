#include "kormov/common/Contexto.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <bitset>

namespace kormov {

namespace {

// The key columns that every line of one file repeats from its header:
// sub-group code, invoice and re-invoice numbers.
constexpr int kColunasFatura = 24;
// What every line must hold: its key, type and sequence.
constexpr qsizetype kColunasChave = 33;
// The header's columns up to its layout version.
constexpr qsizetype kColunasCabecalho = 300;
// The longest line of any record type is a life of the new layout (374
// columns); a line far beyond is no line of a received file.
constexpr qint64 kMaiorLinhaRecebida = 4096;
// The lowest code the scrambler writes: every code below is a control
// character that no scrambled line holds.
constexpr unsigned char kMenorCodigoEmbaralhado = 31;

bool todos(const std::bitset<21>& presentes, std::initializer_list<int> tipos) {
    for (const int t : tipos) {
        if (!presentes[static_cast<size_t>(t)]) {
            return false;
        }
    }
    return true;
}

bool nenhum(const std::bitset<21>& presentes, std::initializer_list<int> tipos) {
    for (const int t : tipos) {
        if (presentes[static_cast<size_t>(t)]) {
            return false;
        }
    }
    return true;
}

bool todosOuNenhum(const std::bitset<21>& presentes, std::initializer_list<int> tipos) {
    return todos(presentes, tipos) || nenhum(presentes, tipos);
}

// The type as the load reads it: trimmed and read as a whole number; -1 when
// it does not read as one (the load then fails on that line).
int tipoDaCarga(const QString& colunas) {
    bool ok = false;
    const int tipo = colunas.trimmed().toInt(&ok);
    return ok ? tipo : -1;
}

}  // namespace

bool Recepcao::Verifica_Integridade(const QString& path) {
    Motivo_Recusa.clear();
    QFile arquivo(path);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw platform::Error(
            platform::erroPrograma, QStringLiteral("Verifica_Integridade"),
            QStringLiteral("Arquivo recebido não pode ser lido: %1").arg(arquivo.errorString()));
    }
    // Nothing of a file larger than any real return is read: a damaged
    // or hostile file must not take the memory of the machine.
    if (arquivo.size() > kTamanhoMaximoRecebido) {
        Motivo_Recusa = QStringLiteral("O arquivo tem %1 bytes; o maior aceito tem %2 bytes.")
                            .arg(arquivo.size())
                            .arg(kTamanhoMaximoRecebido);
        return false;
    }
    mostraEspera(QStringLiteral("Aguarde. Validando Arquivo Recebido."), arquivo.size());

    const auto recusa = [this](qint64 linha, const QString& motivo) {
        if (Motivo_Recusa.isEmpty()) {
            Motivo_Recusa = QStringLiteral("Linha %1: %2").arg(linha).arg(motivo);
        }
    };
    std::bitset<21> presentes;
    qint64 linhas = 0;
    QString chaveCabecalho;
    // A bank slip is the run of its five records 12 to 16, in that order:
    // one with a part missing would be stored incomplete (or with the parts
    // of another slip), and a printed slip must be whole.
    constexpr int kPrimeiraParteBoleto = 12;
    constexpr int kUltimaParteBoleto = 16;
    int proximaParteBoleto = kPrimeiraParteBoleto;
    qint64 linhaDoBoleto = 0;
    // Each line is read with a bound, so a file without line ends is not
    // taken into memory whole.
    QByteArray bruta(kMaiorLinhaRecebida + 2, Qt::Uninitialized);
    while (Motivo_Recusa.isEmpty() && !arquivo.atEnd()) {
        const qint64 lidos = arquivo.readLine(bruta.data(), bruta.size());
        if (lidos < 0) {
            throw platform::Error(platform::erroPrograma, QStringLiteral("Verifica_Integridade"),
                                  QStringLiteral("Arquivo recebido não pode ser lido: %1")
                                      .arg(arquivo.errorString()));
        }
        ++linhas;
        QByteArrayView codigos(bruta.constData(), lidos);
        // Every line of a whole file ends with its line end: a last line
        // without one is a file cut short in transfer.
        if (!codigos.endsWith('\n')) {
            recusa(linhas, arquivo.atEnd()
                               ? QStringLiteral("sem o fim de linha (arquivo cortado).")
                               : QStringLiteral("mais de %1 caracteres.").arg(kMaiorLinhaRecebida));
            break;
        }
        codigos.chop(1);
        if (codigos.endsWith('\r')) {
            codigos.chop(1);
        }
        avancaProgresso(codigos.size());
        // The scrambler never writes a control character: one in a line is
        // damage, and it would be read back as a letter.
        for (qsizetype i = 0; i < codigos.size(); ++i) {
            const auto byte = static_cast<unsigned char>(codigos[i]);
            if (byte < kMenorCodigoEmbaralhado) {
                recusa(linhas, QStringLiteral("caractere de controle (código %1) na coluna %2.")
                                   .arg(byte)
                                   .arg(i + 1));
                break;
            }
        }
        // Every scrambled line opens with the digits of its key, which never
        // read as UTF-8: a line that does was written in another code page.
        if (!platform::text::isAscii(codigos) && codigos.isValidUtf8()) {
            recusa(linhas, QStringLiteral("gravada em UTF-8; o arquivo recebido é gravado em "
                                          "Windows-1252 (página de código errada)."));
        }
        if (!Motivo_Recusa.isEmpty()) {
            break;
        }

        // Only the columns checked here are unscrambled: a line's beginning
        // unscrambles alike on its own, and a life line is mostly the rest.
        const auto inicio = [&codigos](qsizetype colunas) {
            return DescriptografaBytes(codigos.first(std::min(codigos.size(), colunas)));
        };
        const QString linha = inicio(kColunasChave);

        const QString tipo = linha.mid(24, 2);
        bool ok = false;
        const int numero = tipo.toInt(&ok);
        if (tipo.size() == 2 && tipo[0].isDigit() && tipo[1].isDigit() && ok && numero <= 19) {
            presentes.set(static_cast<size_t>(numero));
        }
        if (tipo == QLatin1String("00")) {
            Versao_Arquivo = inicio(kColunasCabecalho).mid(295, 5).trimmed();
        }

        // The file must open with its header and parameter records, and every
        // line must belong to the header's sub-group and invoice.
        if (codigos.size() < kColunasChave) {
            recusa(linhas,
                   QStringLiteral("mais curta que a chave de %1 colunas.").arg(kColunasChave));
        }
        if (linhas == 1) {
            chaveCabecalho = linha.left(kColunasFatura);
            if (tipo != QLatin1String("00")) {
                recusa(linhas, QStringLiteral("o arquivo não começa pelo registro 00."));
            }
        } else if (linhas == 2 && tipo != QLatin1String("01")) {
            recusa(linhas, QStringLiteral("o registro 01 não segue o registro 00."));
        }
        if (linha.left(kColunasFatura) != chaveCabecalho) {
            recusa(linhas, QStringLiteral("subgrupo, fatura ou refatura diferente do cabeçalho."));
        }

        const int daCarga = tipoDaCarga(tipo);
        if (daCarga >= kPrimeiraParteBoleto && daCarga <= kUltimaParteBoleto) {
            if (daCarga != proximaParteBoleto) {
                recusa(linhas,
                       QStringLiteral("parte %1 do boleto fora de ordem; esperada a parte %2.")
                           .arg(daCarga)
                           .arg(proximaParteBoleto));
            }
            linhaDoBoleto = linhas;
            proximaParteBoleto = daCarga == kUltimaParteBoleto ? kPrimeiraParteBoleto : daCarga + 1;
        }
    }
    if (Motivo_Recusa.isEmpty() && proximaParteBoleto != kPrimeiraParteBoleto) {
        recusa(linhaDoBoleto, QStringLiteral("boleto sem as partes que seguem a parte %1.")
                                  .arg(proximaParteBoleto - 1));
    }
    arquivo.close();
    Tipos_Presentes = presentes;

    const bool novo = versaoNova(Versao_Arquivo);
    bool aceito = true;
    if (!todos(presentes, {0, 1, 2, 3, 4})) {
        aceito = false;
    }
    if (presentes[10] != presentes[11]) {
        aceito = false;
    }
    if (!todosOuNenhum(presentes, {12, 13, 14})) {
        aceito = false;
    }
    if (novo) {
        if (!todosOuNenhum(presentes, {6, 7, 8, 9, 18, 19})) {
            aceito = false;
        }
        if (todos(presentes, {0, 1, 2, 3, 4, 6}) &&
            nenhum(presentes, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})) {
            aceito = true;
        }
        if (todos(presentes, {0, 1, 2, 3, 4, 6, 10, 11}) &&
            nenhum(presentes, {7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19})) {
            aceito = true;
        }
    } else {
        if (!todosOuNenhum(presentes, {5, 6, 7, 8, 9, 18})) {
            aceito = false;
        }
        if (todos(presentes, {0, 1, 2, 3, 4, 6}) &&
            nenhum(presentes, {5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})) {
            aceito = true;
        }
        if (todos(presentes, {0, 1, 2, 3, 4, 6, 10, 11}) &&
            nenhum(presentes, {5, 7, 8, 9, 12, 13, 14, 15, 16, 17})) {
            aceito = true;
        }
    }
    if (Motivo_Recusa.isEmpty() && linhas == 0) {
        Motivo_Recusa = QStringLiteral("O arquivo está vazio.");
    }
    if (Motivo_Recusa.isEmpty() && !aceito) {
        QStringList tipos;
        for (size_t t = 0; t < presentes.size(); ++t) {
            if (presentes[t]) {
                tipos << QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
            }
        }
        Motivo_Recusa = QStringLiteral(
                            "Os tipos de registro do arquivo (%1, leiaute %2) não "
                            "formam um arquivo completo.")
                            .arg(tipos.join(QStringLiteral(", ")),
                                 novo ? QStringLiteral("novo") : QStringLiteral("antigo"));
    }
    return Motivo_Recusa.isEmpty();
}

}  // namespace kormov
