#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <WideText.h>

#include <io.h>

namespace {

bool IsFolder(const std::string& path)
{
    struct _stat64 status {};
    return _wstat64(Wide(path).c_str(), &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}

int Open(const std::string& path)
{
    return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

} // namespace
#else
namespace {

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int Open(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace
#endif

int OpenInputFile(const std::string& path, std::string& problem)
{
    // Systems differ on opening a folder; none can read one.
    if (IsFolder(path)) {
        problem = "cannot read " + path + ": " + std::strerror(EISDIR);
        return -1;
    }
    const int input = Open(path);
    if (input < 0)
        problem = "cannot open " + path + ": " + std::strerror(errno);
    return input;
}
