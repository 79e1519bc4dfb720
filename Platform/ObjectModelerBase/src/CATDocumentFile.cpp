// The document file of the stand-in (README.md of this framework):
//
//   CATStandInDocument<TAB>1<TAB><type>
//   prop<TAB><name><TAB><value>          the document's properties
//   link<TAB><kind><TAB><path>           the document's links to other files
//   ...                                  the records of the type's content
//   end
//
// One record a line (LF), fields separated by one TAB, UTF-8. In a field '%',
// TAB, CR and LF are written "%25", "%09", "%0D" and "%0A"; any other "%XX"
// (two hexadecimal digits) is read as that byte. A file without the header or
// without the final "end" record (a truncated file) is no document.
//
// Writes go to a temporary file in the folder of the target, created
// exclusively (mode 0666 less the umask; over an existing file, that file's
// rights, as a save never changes who may read a file), written and closed with
// every call checked, then renamed over the target: a reader sees the old file
// or the new one, never a part.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CATOmbInternals.h"
#include "CATPathUtil.h"

namespace {

const char* const kMagic = "CATStandInDocument";
const char* const kVersion = "1";

void Encode(const CATUnicodeString& iField, std::string& ioLine) {
  const std::string text = iField.ConvertToStdString();
  for (char c : text) {
    switch (c) {
      case '%': ioLine += "%25"; break;
      case '\t': ioLine += "%09"; break;
      case '\r': ioLine += "%0D"; break;
      case '\n': ioLine += "%0A"; break;
      default: ioLine += c;
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The words that begin the records of the known document types and name a
// link's kind, made once: a field of exactly that text shares it (a text is
// copied on its first change) instead of being made anew in every record.
const CATUnicodeString* KnownWord(const char* iBegin, size_t iLength) {
  struct Word {
    const char* text;
    size_t length;
  };
  static const Word kWords[] = {{"prop", 4},  {"link", 4},    {"product", 7},  {"pprop", 5},   {"uprop", 5},
                                {"shape", 5}, {"comprep", 7}, {"instance", 8}, {"file", 4}, {"embedded", 8}};
  constexpr size_t kCount = sizeof kWords / sizeof kWords[0];
  static const CATUnicodeString* const kMade = [] {
    static CATUnicodeString made[kCount];
    for (size_t i = 0; i < kCount; ++i) made[i] = CATUnicodeString(kWords[i].text);
    return made;
  }();
  if (iLength < 4 || iLength > 8) return nullptr;
  for (size_t i = 0; i < kCount; ++i)
    if (kWords[i].length == iLength && std::memcmp(kWords[i].text, iBegin, iLength) == 0) return &kMade[i];
  return nullptr;
}

CATUnicodeString Decode(const char* iBegin, const char* iEnd) {
  // Most fields hold no escape: read straight from the line.
  const size_t length = static_cast<size_t>(iEnd - iBegin);
  if (const CATUnicodeString* pWord = KnownWord(iBegin, length)) return *pWord;
  if (!std::memchr(iBegin, '%', length)) return CATUnicodeString(iBegin, length);
  std::string text;
  text.reserve(static_cast<size_t>(iEnd - iBegin));
  for (const char* p = iBegin; p < iEnd; ++p) {
    if (*p == '%' && iEnd - p >= 3 && HexValue(p[1]) >= 0 && HexValue(p[2]) >= 0) {
      text += static_cast<char>(HexValue(p[1]) * 16 + HexValue(p[2]));
      p += 2;
    } else {
      text += *p;
    }
  }
  return CATUnicodeString(text.data(), text.size());
}

bool ReadWhole(const std::string& iPath, std::string& oContent) {
  const int fd = ::open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  oContent.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    oContent.append(buffer, static_cast<size_t>(n));
  }
  return ::close(fd) == 0;
}

bool WriteAll(int iFd, const std::string& iContent) {
  size_t done = 0;
  while (done < iContent.size()) {
    const ssize_t n = ::write(iFd, iContent.data() + done, iContent.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

HRESULT CATOmbReadFile(const CATUnicodeString& iPath, std::shared_ptr<const CATOmbFileRecords>& oReading) {
  oReading.reset();
  std::string content;
  if (iPath.GetLengthInChar() == 0) return E_FAIL;
  const std::string path = iPath.ConvertToStdString();
  if (!ReadWhole(path, content)) return E_FAIL;
  CATDocumentRecords records;
  records.reserve(static_cast<size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    const char* lineBegin = content.data() + pos;
    const char* lineEnd = content.data() + end;
    CATDocumentRecord& record = records.emplace_back();
    record.reserve(static_cast<size_t>(std::count(lineBegin, lineEnd, '\t')) + 1);
    const char* field = lineBegin;
    for (const char* p = lineBegin;; ++p) {
      if (p == lineEnd || *p == '\t') {
        record.push_back(Decode(field, p));
        if (p == lineEnd) break;
        field = p + 1;
      }
    }
    pos = end + 1;
  }
  if (records.size() < 2) return E_FAIL;
  const CATDocumentRecord& header = records.front();
  if (header.size() != 3 || header[0] != kMagic || header[1] != kVersion || header[2].GetLengthInChar() == 0)
    return E_FAIL;
  const CATDocumentRecord& last = records.back();
  if (last.size() != 1 || last[0] != "end") return E_FAIL;
  // The header and the final record go; the records between are the
  // document's properties and links, and the content of its type.
  auto reading = std::make_shared<CATOmbFileRecords>();
  reading->type = header[2];
  reading->content.reserve(records.size() - 2);
  for (size_t i = 1; i + 1 < records.size(); ++i) {
    CATDocumentRecord& r = records[i];
    const bool meta = !r.empty() && r.size() == 3 && (r[0] == "prop" || r[0] == "link");
    (meta ? reading->meta : reading->content).push_back(std::move(r));
  }
  oReading = reading;
  return S_OK;
}

HRESULT CATOmbWriteFile(const CATUnicodeString& iPath, const CATUnicodeString& iType,
                        const CATDocumentRecords& iRecords) {
  const CATUnicodeString folder = CATOmbFolder(iPath);
  const CATUnicodeString name = CATOmbFileName(iPath);
  if (name.GetLengthInChar() == 0 || !CATIsSinglePathComponent(name)) return E_FAIL;
  std::string content;
  content += kMagic;
  content += '\t';
  content += kVersion;
  content += '\t';
  Encode(iType, content);
  content += '\n';
  for (const CATDocumentRecord& record : iRecords) {
    for (size_t i = 0; i < record.size(); ++i) {
      if (i) content += '\t';
      Encode(record[i], content);
    }
    content += '\n';
  }
  content += "end\n";

  const std::string target = iPath.ConvertToStdString();
  const std::string dir = folder.GetLengthInChar() > 0 ? folder.ConvertToStdString() : std::string(".");
  // A temporary name of the same folder, taken exclusively.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + CATPathSeparatorString + "." + name.ConvertToStdString() + ".tmp" + std::to_string(::getpid()) +
           "_" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return E_FAIL;
  }
  if (fd < 0) return E_FAIL;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return E_FAIL;
  }
  const bool written = WriteAll(fd, content);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return E_FAIL;
  }
  return S_OK;
}
