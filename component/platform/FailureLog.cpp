#include "component/platform/FailureLog.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "fetchkit/base/Utf8.h"

namespace fetchkit {
namespace {

constexpr LONGLONG kLargest = 10 * 1024 * 1024;

const wchar_t* Wide(const Text& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// An open file; invalid with the reason in GetLastError.
class LogFile {
 public:
  // Only appending: each line goes to the end as it is then, whoever else writes there.
  explicit LogFile(const Text& path)
      : handle_(CreateFileW(Wide(path), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~LogFile() {
    if (IsOpen()) CloseHandle(handle_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  bool IsFull() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) && size.QuadPart >= kLargest;
  }

  DWORD Write(const std::string& line) const {
    DWORD written = 0;
    return WriteFile(handle_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)
               ? ERROR_SUCCESS
               : GetLastError();
  }

 private:
  HANDLE handle_;
};

// While it lives no other program of the user's session sets a full log aside; waits a second at
// most.
class TurnToMove {
 public:
  TurnToMove() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\FetchKit.FailureLog")) {
    if (mutex_ != nullptr) has_ = WaitForSingleObject(mutex_, 1000) != WAIT_TIMEOUT;
  }
  ~TurnToMove() {
    if (has_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  TurnToMove(const TurnToMove&) = delete;
  TurnToMove& operator=(const TurnToMove&) = delete;

 private:
  HANDLE mutex_;
  bool has_ = false;
};

Text Stamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[64];
  const int length = std::swprintf(text, sizeof text / sizeof *text,
                                   L"%04u-%02u-%02u %02u:%02u:%02u.%03u\t%lu:%lu", now.wYear,
                                   now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                   now.wMilliseconds, GetCurrentProcessId(), GetCurrentThreadId());
  return {text, text + (length > 0 ? length : 0)};
}

void Append(Text& line, TextView field) {
  line += u'\t';
  for (const char16_t unit : field)
    line += unit < u' ' ? u' ' : unit;
}

// Where in a line of capital letters a connection string or a password begins; npos when nowhere.
std::size_t SecretIn(TextView upper) {
  static constexpr TextView kKeys[] = {
      u"PASSWORD", u"PASSWD",  u"PWD",         u"PASSPHRASE", u"密码",   u"口令",
      u"USER ID",  u"UID",     u"PROVIDER",    u"DRIVER",     u"SERVER", u"INITIAL CATALOG",
      u"DATABASE", u"FILEDSN", u"DATA SOURCE", u"DSN",        u"DBQ",    u"ACCESSTOKEN",
      u"HOST"};
  std::size_t first = TextView::npos;
  for (const TextView key : kKeys)
    for (std::size_t at = 0; (at = upper.find(key, at)) < first; ++at) {
      std::size_t next = at + key.size();
      while (next < upper.size() && (upper[next] == u' ' || upper[next] == u'"'))
        ++next;
      const char16_t sign = next < upper.size() ? upper[next] : u'\0';
      // A word for a password counts inside a longer name, too, and in front of a colon.
      const bool isPassword = key[0] == u'P' || key[0] > 0x7F;
      if ((sign == u'=' || (isPassword && (sign == u':' || sign == u'：'))) &&
          (isPassword || at == 0 || !IsAsciiLetter(upper[at - 1])))
        first = at;
    }
  // scheme://user:password@server
  if (const std::size_t scheme = upper.find(u"://"); scheme < first) {
    const std::size_t end = upper.find(u' ', scheme);
    if (upper.substr(0, end).find(u'@', scheme) != TextView::npos) first = scheme;
  }
  return first;
}

Text ValueOfKey(HKEY root) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, L"Software\\FetchKit", 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS)
    return {};
  wchar_t value[1024];
  DWORD size = sizeof value;
  const LSTATUS read = RegGetValueW(key, nullptr, L"LogFile", RRF_RT_REG_SZ, nullptr, value, &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? Text(value, value + std::wcslen(value)) : Text();
}

}  // namespace

Text LogFileOfRegistry() {
  Text file = ValueOfKey(HKEY_CURRENT_USER);
  return file.empty() ? ValueOfKey(HKEY_LOCAL_MACHINE) : file;
}

Text WithoutSecrets(TextView text) {
  Text shown;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
    const TextView line = text.substr(0, end);
    const std::size_t secret = SecretIn(UpperAscii(line));
    shown.append(line.substr(0, secret));
    if (secret != TextView::npos) shown.append(u"***");
    shown.append(text.substr(end, 1));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return shown;
}

DWORD AppendToLog(const Text& file, const Failure& failure) noexcept {
  try {
    Text line = Stamp();
    Append(line, failure.what);
    Append(line, WithoutSecrets(failure.description));
    Append(line, failure.statement);
    Append(line, WithoutSecrets(failure.databaseText));
    line += u"\r\n";
    {
      const LogFile log(file);
      if (!log.IsOpen()) return GetLastError();
      if (!log.IsFull()) return log.Write(ToUtf8(line));
    }
    {
      // Another program may have set it aside just now; then its new file is the one to go on with.
      const TurnToMove turn;
      const bool isFull = LogFile(file).IsFull();
      if (isFull) MoveFileExW(Wide(file), Wide(file + u".old"), MOVEFILE_REPLACE_EXISTING);
    }
    const LogFile fresh(file);
    return fresh.IsOpen() ? fresh.Write(ToUtf8(line)) : GetLastError();
  } catch (...) {
    return ERROR_OUTOFMEMORY;
  }
}

DWORD TryLog(const Text& file) noexcept {
  const LogFile log(file);
  return log.IsOpen() ? ERROR_SUCCESS : GetLastError();
}

}  // namespace fetchkit
