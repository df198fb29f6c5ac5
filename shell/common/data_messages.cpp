#include "shell/common/data_messages.h"

#include "platform/services.h"

namespace shell {

QString mensagemDeFalha(const QString &oQue, const platform::DataStatus &status)
{
    if (status.error == platform::DataError::Locked)
        return QStringLiteral("Operação não realizada. %1").arg(platform::failureMessage(status));
    return QStringLiteral("Não foi possível %1. %2").arg(oQue, platform::failureMessage(status));
}

void avisaFalha(const QString &oQue, const platform::DataStatus &status)
{
    platform::services().message(mensagemDeFalha(oQue, status), {},
                                 status.error == platform::DataError::Locked ? platform::Icon::Warning
                                                                             : platform::Icon::Critical);
}

} // namespace shell
