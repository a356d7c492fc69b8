#include "operations/BankCopy.h"

namespace korvo {

bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return CART_READ(link, kSaveWindow, dest, count) >= count;
}

void reportCreateFailed(RunReport& run, const OutputFile& out)
{
    run.fail(run.t("Can not create file: %1 (%2)").arg(out.path(), errorText(out.openError())));
}

void reportWriteFailed(RunReport& run, OutputFile& out, int cause)
{
    out.close();
    run.fail(run.t("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), errorText(cause)));
}

bool commitOutput(RunReport& run, OutputFile& out)
{
    if (out.commit())
        return true;
    const QString cause = errorText(out.commitError());
    switch (out.failedStep()) {
    case OutputFile::Step::Sync:
        run.fail(run.t("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::Close:
    case OutputFile::Step::None:
        run.fail(run.t("Can not close file: %1 (%2). The file may be incomplete.").arg(out.path(), cause));
        break;
    case OutputFile::Step::Replace:
        run.fail(run.t("Can not replace %1 with %2 (%3). %1 is unchanged.").arg(out.target(), out.path(), cause));
        break;
    case OutputFile::Step::FolderSync:
        run.fail(run.t("Can not sync the folder of %1 (%2).").arg(out.target(), cause));
        break;
    }
    return false;
}

void reportCancelled(RunReport& run, OutputFile& out)
{
    out.close();
    run.fail(run.t("Cancelled. The file %1 is incomplete.").arg(out.path()));
}

void reportBankFailed(RunReport& run, OutputFile& out, const char* text, int bank, int cause)
{
    out.close();
    run.deviceFailed(run.t(text).arg(num(bank), errorText(cause), out.path()), cause);
}

} // namespace korvo
