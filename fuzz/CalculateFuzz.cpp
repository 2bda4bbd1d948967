// The calculation over any record, in both modes: no undefined behaviour, and every result
// is either a finite number or comes with "Cannot Calculate!" or an alert, and the status
// says which.
#include <Calculate.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double v[6];
    if (size < sizeof v + 1)
        return 0;
    std::memcpy(v, data, sizeof v);
    ImpedanceFields f;
    f.Z = v[0];
    f.Er = v[1];
    f.Height = v[2];
    f.T = v[3];
    f.WidthMil = v[4];
    f.WidthMM = v[5];
    const CalcMode mode = data[sizeof v] & 1 ? CalcMode::GetWidth : CalcMode::GetImpedanceZ;
    const ImpedanceFields before = f;
    const CalcOutcome out = Calculate(f, mode);

    if (std::memcmp(&f.T, &before.T, sizeof f.T) != 0)
        std::abort();
    if (out.Status == CalcStatus::Failed) {
        if (out.Alert.empty() && f.Message != CannotCalculateText)
            std::abort();
        return 0;
    }
    if (!out.Alert.empty() || f.Message != CalculationCompletedText)
        std::abort();
    const bool finite = mode == CalcMode::GetWidth
                            ? std::isfinite(f.WidthMil) && std::isfinite(f.WidthMM)
                            : std::isfinite(f.Z);
    if (!finite)
        std::abort();
    return 0;
}
