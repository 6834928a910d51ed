#include "kormov/common/Contexto.h"
#include "kormov/common/Criptografa.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"

#include <QFile>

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
    QFile arquivo(path);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw platform::Error(
            platform::erroPrograma, QStringLiteral("Verifica_Integridade"),
            QStringLiteral("Arquivo recebido não pode ser lido: %1").arg(arquivo.errorString()));
    }
    mostraEspera(QStringLiteral("Aguarde. Validando Arquivo Recebido."), arquivo.size());

    std::bitset<21> presentes;
    qint64 linhas = 0;
    bool chavesDoCabecalho = true;
    QString chaveCabecalho;
    // Every line of a whole file ends with its line end: a last line without
    // one is a file cut short in transfer.
    bool ultimaTerminada = true;
    // A bank slip is the run of its five records 12 to 16, in that order:
    // one with a part missing would be stored incomplete (or with the parts
    // of another slip), and a printed slip must be whole.
    constexpr int kPrimeiraParteBoleto = 12;
    constexpr int kUltimaParteBoleto = 16;
    int proximaParteBoleto = kPrimeiraParteBoleto;
    bool boletosInteiros = true;
    while (!arquivo.atEnd()) {
        QByteArray bruta = arquivo.readLine();
        ultimaTerminada = bruta.endsWith('\n');
        if (ultimaTerminada) {
            bruta.chop(1);
        }
        if (bruta.endsWith('\r')) {
            bruta.chop(1);
        }
        // Only the columns checked here are unscrambled: a line's beginning
        // unscrambles alike on its own, and a life line is mostly the rest.
        const QByteArrayView codigos(bruta);
        const auto inicio = [&codigos](qsizetype colunas) {
            return DescriptografaBytes(codigos.first(std::min(codigos.size(), colunas)));
        };
        const QString linha = inicio(kColunasChave);
        avancaProgresso(bruta.size());
        ++linhas;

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
        if (linhas == 1) {
            chaveCabecalho = linha.left(kColunasFatura);
            chavesDoCabecalho = tipo == QLatin1String("00");
        } else if (linhas == 2 && tipo != QLatin1String("01")) {
            chavesDoCabecalho = false;
        }
        if (bruta.size() < kColunasChave || linha.left(kColunasFatura) != chaveCabecalho) {
            chavesDoCabecalho = false;
        }

        const int daCarga = tipoDaCarga(tipo);
        if (daCarga >= kPrimeiraParteBoleto && daCarga <= kUltimaParteBoleto) {
            if (daCarga != proximaParteBoleto) {
                boletosInteiros = false;
            }
            proximaParteBoleto = daCarga == kUltimaParteBoleto ? kPrimeiraParteBoleto : daCarga + 1;
        }
    }
    if (proximaParteBoleto != kPrimeiraParteBoleto) {
        boletosInteiros = false;
    }
    arquivo.close();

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
    return aceito && chavesDoCabecalho && ultimaTerminada && boletosInteiros;
}

}  // namespace kormov
