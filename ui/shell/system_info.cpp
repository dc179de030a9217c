#include "ui/shell/system_info.h"

#include "ui/shell/controls.h"
#include "ui/shell/program_version.h"

#include <QSysInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QFileInfo>
#include <QProcess>

#include <windows.h>
#endif

namespace orvanel::ui {
namespace {

#ifdef Q_OS_WIN
struct KeyValue {
    QString text;
    bool found = false;
};

// One value of a registry key: a text as it is, a 32-bit number as "&h" and its bytes from
// the last to the first in hexadecimal, any other type as an empty text.
KeyValue GetKeyValue(HKEY root, const wchar_t* keyName, const wchar_t* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return {};
    }
    wchar_t buffer[1024] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    const LONG read =
        RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS) {
        return {};
    }
    KeyValue value{QString(), true};
    if (type == REG_SZ) {
        auto length = static_cast<qsizetype>(size / sizeof(wchar_t));
        if (length > 0 && buffer[length - 1] == L'\0') {
            --length;
        }
        value.text = QString::fromWCharArray(buffer, length);
    } else if (type == REG_DWORD) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
        value.text = QStringLiteral("&h");
        for (int i = 3; i >= 0; --i) {
            value.text += QString::number(bytes[i], 16).toUpper();
        }
    }
    return value;
}
#endif

} // namespace

QString DataFolderText(const ProgramFolders& folders) {
    const std::string_view source = store::DataFolderSourceText(folders.dataSource);
    return ShownPath(folders.data) + QStringLiteral(" (") +
           QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())) +
           QLatin1Char(')');
}

std::vector<SystemFact> SystemFacts(const ProgramFolders& folders) {
    return {
        {QStringLiteral("Operating system"), QSysInfo::prettyProductName()},
        {QStringLiteral("Kernel"),
         QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("Architecture"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("Qt version"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Program version"), ProgramVersionText()},
        {QStringLiteral("Program folder"), ShownPath(folders.program)},
        {QStringLiteral("Data folder"), DataFolderText(folders)},
    };
}

#ifdef Q_OS_WIN
bool StartSysInfo() {
    QString tool;
    if (const KeyValue path =
            GetKeyValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", L"PATH");
        path.found) {
        tool = path.text;
    } else if (const KeyValue folder = GetKeyValue(
                   HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Shared Tools Location", L"MSINFO");
               folder.found && QFileInfo::exists(folder.text + QStringLiteral("\\MSINFO32.EXE"))) {
        tool = folder.text + QStringLiteral("\\MSINFO32.EXE");
    } else {
        return false;
    }
    return QProcess::startDetached(tool, {});
}
#endif

} // namespace orvanel::ui
