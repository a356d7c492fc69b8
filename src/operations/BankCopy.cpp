#include "operations/BankCopy.h"

namespace korvo {

bool readSaveWindow(CartridgeLink& link, uint8_t* dest, int count)
{
    return CART_READ(link, kSaveWindow, dest, count) >= count;
}

void reportCreateFailed(RunReport& run, const QString& fileName, int cause)
{
    run.fail(run.t("Can not create file: %1 (%2)").arg(fileName, errorText(cause)));
}

void reportWriteFailed(RunReport& run, OutputFile& out, int cause)
{
    out.close();
    run.fail(run.t("Can not write file: %1 (%2). The file is incomplete.").arg(out.path(), errorText(cause)));
}

bool closeOutput(RunReport& run, OutputFile& out)
{
    if (out.close())
        return true;
    run.fail(run.t("Can not close file: %1 (%2). The file may be incomplete.")
                 .arg(out.path(), errorText(out.closeError())));
    return false;
}

void reportBankFailed(RunReport& run, OutputFile& out, const char* text, int bank, int cause)
{
    out.close();
    run.deviceFailed(run.t(text).arg(num(bank), errorText(cause), out.path()), cause);
}

} // namespace korvo
