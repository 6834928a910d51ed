#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace kormov {

struct Contexto;

// The main toolbar's buttons, by key.
inline const QString kBotaoManutencao = QStringLiteral("manutenção");
inline const QString kBotaoConexao = QStringLiteral("Conexao");
inline const QString kBotaoLog = QStringLiteral("log");
inline const QString kBotaoFatura = QStringLiteral("fatura");
inline const QString kBotaoSair = QStringLiteral("sair");

// What a click on the toolbar leads to once its rules were applied.
enum class AcaoBarra { Nada, AbrirManutencao, AbrirConexao, AbrirLog, AbrirFatura, Encerrar };

// The rules of the main toolbar: a chosen sub-group, the system date not
// before the last invoice, the reminder once the send deadline has passed,
// and "Fatura" only with received invoices. Messages go through the program's
// boxes; the clock is injectable so the day rules can be tested.
class BarraMestre {
public:
    using Relogio = std::function<QDate()>;

    explicit BarraMestre(Contexto& contexto, Relogio hoje = &QDate::currentDate);

    AcaoBarra clique(const QString& chave, const QDate& Data_Limite_Envio);

    void defineRelogio(Relogio hoje) { hoje_ = std::move(hoje); }

private:
    Contexto& contexto_;
    Relogio hoje_;
};

}  // namespace kormov
