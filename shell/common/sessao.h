#pragma once

#include "platform/database.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace shell {

// The sign-in state the whole program consults: the modules the user may open, the user's name
// and the school's name.
class Sessao : public QObject {
    Q_OBJECT
public:
    enum class Resultado {
        Entrou,        // one user's rows were found
        NaoCadastrada, // no user has this password
        Ambigua,       // rows of two users answer to it: nobody is signed in
        Falhou,        // the users file could not be read
    };

    // Modules whose row says "Sim" exactly, in the order the file returned them.
    const QStringList &ListaPermissoes() const { return m_permissoes; }
    const QString &NomeUsuario() const { return m_usuario; }
    const QString &NomeEscola() const { return m_escola; }
    const platform::DataStatus &ultimaFalha() const { return m_falha; }

    // The login: whatever the outcome, the previous user's state is gone first.
    Resultado login(const QString &senhaDigitada);
    // Exact text, case, accents and blanks included.
    bool TemPermissao(const QString &modulo) const;

    // The message for a login that signed nobody in; empty when it succeeded. The layouts differ
    // only in the text for an unknown password.
    QString mensagem(Resultado resultado, const QString &senhaNaoCadastrada) const;

    void esvaziaPermissoes() { m_permissoes.clear(); }
    void defineNomeEscola(const QString &nome) { m_escola = nome; }

signals:
    void usuarioMudou(const QString &nome);

private:
    void defineUsuario(const QString &nome);

    QStringList m_permissoes;
    QString m_usuario;
    QString m_escola;
    platform::DataStatus m_falha;
};

// The program's one sign-in state. Using it loads the layout-1 main window (hidden, in layout 2)
// the first time, since that window's loading reads the school's name.
Sessao &sessao();
// The same state without that loading, for the main window's own load steps.
Sessao &estadoDaSessao();
bool TemPermissao(const QString &modulo);


} // namespace shell
