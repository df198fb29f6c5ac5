/*
 * Words data failures in one style and shows them, or a success or a report failure, in the
 * platform's message box.
 */
#include "shell/common/data_messages.h"

#include "platform/report/report.h"
#include "platform/services.h"

namespace shell {

QString mensagemDeFalha(const QString &oQue, const platform::DataStatus &status)
{
    // A lock drops the "Não foi possível" phrase; only the reason follows.
    if (status.error == platform::DataError::Locked)
        return QStringLiteral("Operação não realizada. %1").arg(platform::failureMessage(status));
    // Data already written: the platform's text alone, so oQue is not used.
    if (status.error == platform::DataError::DiskErrorAfterWrite)
        return platform::failureMessage(status);
    return QStringLiteral("Não foi possível %1. %2").arg(oQue, platform::failureMessage(status));
}

void avisaFalha(const QString &oQue, const platform::DataStatus &status)
{
    // Warning icon when the failure is a lock or the data were written; critical otherwise.
    const bool aviso = status.error == platform::DataError::Locked || status.written();
    platform::services().message(mensagemDeFalha(oQue, status), {},
                                 aviso ? platform::Icon::Warning : platform::Icon::Critical);
}

void avisaGravacao(const QString &sucesso, const platform::DataStatus &status, platform::Icon icone)
{
    // The caller must pass a status whose data were written.
    Q_ASSERT(status.written());
    if (status.error == platform::DataError::DiskErrorAfterWrite)
        avisaFalha({}, status);
    else if (!sucesso.isEmpty())
        platform::services().message(sucesso, {}, icone);
}

void avisaRelatorio(const platform::ReportResult &resultado)
{
    if (!resultado.ok())
        platform::services().message(resultado.message, {}, platform::Icon::Warning);
}

} // namespace shell
