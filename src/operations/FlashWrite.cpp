#include "operations/FlashWrite.h"

#include <QCoreApplication>

namespace korvo {

// Writing a flash cartridge is not built yet; until it is, the run says so and
// ends as a failure, never as a success.
void writeFlash(OperationContext& ctx, const QString&, bool, bool, int32_t)
{
    ctx.reporter.log(QCoreApplication::translate("WriteFlashThread",
                                                 "Writing a flash cartridge is not available yet."));
    ctx.reporter.progress(1, 1);
    ctx.reporter.result(0);
}

} // namespace korvo
