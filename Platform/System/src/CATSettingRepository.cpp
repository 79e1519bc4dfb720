// Settings repositories kept as text files in the user's settings folder.

#include "CATSettingRepository.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "CATFileIO.h"
#include "CATPathUtil.h"
#include "CATSettingInfo.h"
#include "CATUnicodeString.h"

namespace {

const char kHeader[] = "KDNSettingRepository 1";
const char kExtension[] = ".settings";

enum class SettingType { Int, Short, UInt, Float, Double, Boolean, Text };

struct TypeName {
  SettingType type;
  const char* name;
};
const TypeName kTypeNames[] = {
    {SettingType::Int, "int"},        {SettingType::Short, "short"},
    {SettingType::UInt, "unsigned int"}, {SettingType::Float, "float"},
    {SettingType::Double, "double"},  {SettingType::Boolean, "CATBoolean"},
    {SettingType::Text, "CATUnicodeString"},
};

const char* NameOf(SettingType iType) {
  for (const TypeName& t : kTypeNames)
    if (t.type == iType) return t.name;
  return "";
}

bool TypeOf(std::string_view iName, SettingType* oType) {
  for (const TypeName& t : kTypeNames)
    if (iName == t.name) {
      *oType = t.type;
      return true;
    }
  return false;
}

bool IsInteger(SettingType t) {
  return t == SettingType::Int || t == SettingType::Short || t == SettingType::UInt ||
         t == SettingType::Boolean;
}
bool IsReal(SettingType t) { return t == SettingType::Float || t == SettingType::Double; }

struct Setting {
  SettingType type = SettingType::Int;
  std::vector<int64_t> integers;       // Int, Short, UInt, Boolean
  std::vector<double> reals;           // Float, Double
  std::vector<std::u16string> texts;   // Text
  size_t Size() const {
    return IsInteger(type) ? integers.size() : IsReal(type) ? reals.size() : texts.size();
  }
};

using Settings = std::map<std::string, Setting>;

template <class T>
constexpr SettingType KindOf() {
  if constexpr (std::is_same_v<T, int>) return SettingType::Int;
  else if constexpr (std::is_same_v<T, short>) return SettingType::Short;
  else if constexpr (std::is_same_v<T, unsigned int>) return SettingType::UInt;
  else if constexpr (std::is_same_v<T, float>) return SettingType::Float;
  else if constexpr (std::is_same_v<T, double>) return SettingType::Double;
  else if constexpr (std::is_same_v<T, CATBoolean>) return SettingType::Boolean;
  else return SettingType::Text;
}

bool InRange(SettingType iType, int64_t iValue) {
  switch (iType) {
    case SettingType::Int:
      return iValue >= std::numeric_limits<int>::min() && iValue <= std::numeric_limits<int>::max();
    case SettingType::Short:
      return iValue >= std::numeric_limits<short>::min() && iValue <= std::numeric_limits<short>::max();
    case SettingType::UInt:
      return iValue >= 0 && iValue <= std::numeric_limits<unsigned int>::max();
    case SettingType::Boolean:
      return iValue >= 0 && iValue <= std::numeric_limits<CATBoolean>::max();
    default:
      return false;
  }
}

// ---- escaping ----

void AppendHex(std::string& ioOut, unsigned iValue, int iDigits) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = iDigits - 1; i >= 0; --i) ioOut.push_back(kDigits[(iValue >> (4 * i)) & 0xF]);
}

void AppendEscapedAscii(std::string& ioOut, unsigned char c) {
  switch (c) {
    case '\\': ioOut += "\\\\"; return;
    case '\t': ioOut += "\\t"; return;
    case '\n': ioOut += "\\n"; return;
    case '\r': ioOut += "\\r"; return;
    default:
      if (c < 0x20 || c == 0x7F) {
        ioOut += "\\x";
        AppendHex(ioOut, c, 2);
      } else {
        ioOut.push_back(static_cast<char>(c));
      }
  }
}

void EscapeName(std::string& ioOut, std::string_view iName) {
  for (char c : iName) AppendEscapedAscii(ioOut, static_cast<unsigned char>(c));
}

void AppendUTF8(std::string& ioOut, char32_t cp) {
  if (cp < 0x80) {
    ioOut.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    ioOut.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    ioOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    ioOut.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    ioOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    ioOut.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    ioOut.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    ioOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void EscapeText(std::string& ioOut, const std::u16string& iText) {
  for (size_t i = 0; i < iText.size(); ++i) {
    char16_t u = iText[i];
    if (u < 0x80) {
      AppendEscapedAscii(ioOut, static_cast<unsigned char>(u));
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < iText.size() && iText[i + 1] >= 0xDC00 &&
               iText[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (iText[i + 1] - 0xDC00);
      AppendUTF8(ioOut, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      ioOut += "\\u";
      AppendHex(ioOut, u, 4);
    } else {
      AppendUTF8(ioOut, u);
    }
  }
}

bool HexValue(std::string_view iDigits, unsigned* oValue) {
  unsigned v = 0;
  for (char c : iDigits) {
    v <<= 4;
    if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
    else return false;
  }
  *oValue = v;
  return true;
}

// One escape sequence at iField[ioPos] ('\\' there). An ASCII character, or a
// UTF-16 unit when iUnits is allowed (\u), goes to oUnit.
bool Unescape(std::string_view iField, size_t& ioPos, bool iUnits, unsigned* oUnit) {
  if (ioPos + 1 >= iField.size()) return false;
  char kind = iField[ioPos + 1];
  switch (kind) {
    case '\\': *oUnit = '\\'; ioPos += 2; return true;
    case 't': *oUnit = '\t'; ioPos += 2; return true;
    case 'n': *oUnit = '\n'; ioPos += 2; return true;
    case 'r': *oUnit = '\r'; ioPos += 2; return true;
    case 'x':
      if (ioPos + 4 > iField.size() || !HexValue(iField.substr(ioPos + 2, 2), oUnit) || *oUnit >= 0x80)
        return false;
      ioPos += 4;
      return true;
    case 'u':
      if (!iUnits || ioPos + 6 > iField.size() || !HexValue(iField.substr(ioPos + 2, 4), oUnit))
        return false;
      ioPos += 6;
      return true;
    default:
      return false;
  }
}

bool UnescapeName(std::string_view iField, std::string* oName) {
  oName->clear();
  for (size_t i = 0; i < iField.size();) {
    unsigned char c = static_cast<unsigned char>(iField[i]);
    if (c == '\\') {
      unsigned unit = 0;
      if (!Unescape(iField, i, false, &unit)) return false;
      oName->push_back(static_cast<char>(unit));
    } else {
      if (c < 0x20 || c == 0x7F) return false;
      oName->push_back(static_cast<char>(c));
      ++i;
    }
  }
  return !oName->empty();
}

// Strict UTF-8 of one character at iField[ioPos]; false for malformed input.
bool DecodeUTF8(std::string_view iField, size_t& ioPos, char32_t* oCp) {
  unsigned char c = static_cast<unsigned char>(iField[ioPos]);
  int extra;
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
  else return false;
  if (ioPos + static_cast<size_t>(extra) >= iField.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    unsigned char d = static_cast<unsigned char>(iField[ioPos + k]);
    if ((d & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (d & 0x3F);
  }
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return false;
  ioPos += static_cast<size_t>(extra) + 1;
  *oCp = cp;
  return true;
}

bool UnescapeText(std::string_view iField, std::u16string* oText) {
  oText->clear();
  for (size_t i = 0; i < iField.size();) {
    unsigned char c = static_cast<unsigned char>(iField[i]);
    if (c == '\\') {
      unsigned unit = 0;
      if (!Unescape(iField, i, true, &unit)) return false;
      oText->push_back(static_cast<char16_t>(unit));
    } else if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return false;
      oText->push_back(static_cast<char16_t>(c));
      ++i;
    } else {
      char32_t cp = 0;
      if (!DecodeUTF8(iField, i, &cp)) return false;
      if (cp >= 0x10000) {
        oText->push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        oText->push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      } else {
        oText->push_back(static_cast<char16_t>(cp));
      }
    }
  }
  return true;
}

// ---- numbers ----

template <class T>
void AppendNumber(std::string& ioOut, T iValue) {
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, iValue);
  ioOut.append(buffer, r.ptr);
}

template <class T>
bool ParseNumber(std::string_view iField, T* oValue) {
  if (iField.empty()) return false;
  const char* end = iField.data() + iField.size();
  std::from_chars_result r = std::from_chars(iField.data(), end, *oValue);
  return r.ec == std::errc() && r.ptr == end;
}

// ---- the file ----

// A line of the user's file that could not be read: written back as it was
// read (without its line end) when the file is saved, unless the repository
// has since given its setting a value of its own.
struct KeptLine {
  std::string text;
  std::string name;   // the setting it names, when its name could be read
  bool named = false;
  bool cutOff = false;  // the last line, without a line feed
};

bool Superseded(const KeptLine& iLine, const std::set<std::string>& iReplaced) {
  return iLine.named && iReplaced.count(iLine.name) > 0;
}

std::string Serialize(const Settings& iSettings, const std::vector<KeptLine>& iKept,
                      const std::set<std::string>& iReplaced) {
  std::string out = kHeader;
  out.push_back('\n');
  for (const auto& [name, setting] : iSettings) {
    out += NameOf(setting.type);
    out.push_back('\t');
    EscapeName(out, name);
    for (size_t i = 0; i < setting.Size(); ++i) {
      out.push_back('\t');
      switch (setting.type) {
        case SettingType::Float: AppendNumber(out, static_cast<float>(setting.reals[i])); break;
        case SettingType::Double: AppendNumber(out, setting.reals[i]); break;
        case SettingType::Text: EscapeText(out, setting.texts[i]); break;
        default: AppendNumber(out, setting.integers[i]); break;
      }
    }
    out.push_back('\n');
  }
  // What could not be read follows, in the order of the file; a line that
  // was cut off stays the last one, still without its line feed.
  const KeptLine* pCutOff = nullptr;
  for (const KeptLine& line : iKept) {
    if (Superseded(line, iReplaced)) continue;
    if (line.cutOff) {
      pCutOff = &line;
      continue;
    }
    out += line.text;
    out.push_back('\n');
  }
  if (pCutOff) out += pCutOff->text;
  return out;
}

// Why a value field cannot be read, or empty when it was read into ioSetting.
std::string ParseValue(SettingType iType, std::string_view iField, Setting* ioSetting) {
  if (IsInteger(iType)) {
    int64_t v = 0;
    if (!ParseNumber(iField, &v)) return "\"" + std::string(iField) + "\" is no whole number";
    if (!InRange(iType, v)) return std::string(iField) + " is out of the range of the type " + NameOf(iType);
    ioSetting->integers.push_back(v);
  } else if (iType == SettingType::Float) {
    float v = 0;
    if (!ParseNumber(iField, &v)) return "\"" + std::string(iField) + "\" is no number of the type float";
    ioSetting->reals.push_back(v);
  } else if (iType == SettingType::Double) {
    double v = 0;
    if (!ParseNumber(iField, &v)) return "\"" + std::string(iField) + "\" is no number of the type double";
    ioSetting->reals.push_back(v);
  } else {
    std::u16string text;
    if (!UnescapeText(iField, &text))
      return "its text holds a control character, a bad escape or bytes that are not UTF-8";
    ioSetting->texts.push_back(std::move(text));
  }
  return std::string();
}

// What reading one file found wrong: the first fault in words, and how many
// lines were left out.
struct ReadReport {
  std::string why;  // empty when the file is sound
  size_t skipped = 0;
  bool readNothing = false;

  void Fault(const std::string& iWhy) {
    if (why.empty()) why = iWhy;
  }
  void Line(size_t iLine, const std::string& iWhy) {
    Fault("line " + std::to_string(iLine) + " " + iWhy);
    ++skipped;
  }
  std::string Text() const {
    if (skipped <= 1) return why;
    return why + "; " + std::to_string(skipped) + " lines could not be read";
  }
};

const char kCrLf[] = "its lines end with a carriage return and a line feed (Windows line ends)";

// Reads every line that can be read into oSettings (and the "locked" lines
// into oLocked, for the administrator's file; in any other file such a line
// is a fault). A line that breaks the format is left out, so that its
// setting keeps its default; ioReport says what was wrong. One pass over the
// content: each byte is looked at a bounded number of times.
//
// oKept (the user's file only; may be null) gets every line left out but an
// empty one, as it was read, with the setting it names where that name can
// be read.
void Parse(std::string_view iContent, Settings* oSettings, std::set<std::string>* oLocked, ReadReport* ioReport,
           std::vector<KeptLine>* oKept) {
  oSettings->clear();
  if (oLocked) oLocked->clear();
  if (oKept) oKept->clear();
  if (iContent.empty()) {
    ioReport->Fault("the file is empty");
    return;
  }
  size_t lineEnd = iContent.find('\n');
  std::string_view header = iContent.substr(0, lineEnd);
  const bool crlf = !header.empty() && header.back() == '\r';
  if (crlf) header.remove_suffix(1);
  if (header != kHeader) {
    ioReport->Fault(std::string("it does not begin with the line \"") + kHeader + "\"");
    ioReport->readNothing = true;
    return;
  }
  if (lineEnd == std::string_view::npos) {
    ioReport->Fault("its first line has no line feed");
    return;
  }
  if (crlf) ioReport->Fault(kCrLf);
  size_t pos = lineEnd + 1;
  size_t lineNumber = 1;
  std::vector<std::string_view> fields;
  // Keeps a line left out; its name is the second field, when it is one.
  const auto Keep = [oKept](std::string_view iLine, bool iCutOff) {
    if (!oKept) return;
    KeptLine kept;
    kept.text = std::string(iLine);
    kept.cutOff = iCutOff;
    const size_t first = iLine.find('\t');
    if (first != std::string_view::npos && iLine.substr(0, first) != "locked") {
      const size_t second = iLine.find('\t', first + 1);
      kept.named = UnescapeName(iLine.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                          : second - first - 1),
                                &kept.name);
    }
    oKept->push_back(std::move(kept));
  };
  while (pos < iContent.size()) {
    ++lineNumber;
    lineEnd = iContent.find('\n', pos);
    if (lineEnd == std::string_view::npos) {
      ioReport->Line(lineNumber, "has no line feed: the file may have been cut off");
      Keep(iContent.substr(pos), true);
      break;
    }
    std::string_view line = iContent.substr(pos, lineEnd - pos);
    pos = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      ioReport->Fault(kCrLf);
    }
    if (line.empty()) {
      ioReport->Line(lineNumber, "is empty");
      continue;
    }
    // A line left out is kept for the save (an empty one holds nothing).
    const auto LeftOut = [&](const std::string& iWhy) {
      ioReport->Line(lineNumber, iWhy);
      Keep(line, false);
    };

    fields.clear();
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    std::string name;
    if (fields[0] == "locked") {
      if (!oLocked)
        LeftOut("is a lock, which only the administrator's file may hold");
      else if (fields.size() != 2)
        LeftOut("is a lock that does not name exactly one setting");
      else if (!UnescapeName(fields[1], &name))
        LeftOut("is a lock whose setting name is empty or holds a control character");
      else if (!oLocked->insert(name).second)
        LeftOut("locks the setting \"" + name + "\" a second time");
      continue;
    }
    Setting setting;
    if (!TypeOf(fields[0], &setting.type)) {
      std::string type;
      LeftOut(UnescapeName(fields[0], &type) ? "has the unknown type \"" + type + "\"" : "has no known type");
      continue;
    }
    if (fields.size() < 2 || !UnescapeName(fields[1], &name)) {
      LeftOut("has a setting name that is empty or holds a control character");
      continue;
    }
    if (fields.size() < 3) {
      LeftOut("gives the setting \"" + name + "\" no value");
      continue;
    }
    std::string why;
    for (size_t i = 2; i < fields.size() && why.empty(); ++i) why = ParseValue(setting.type, fields[i], &setting);
    if (!why.empty()) {
      LeftOut("(the setting \"" + name + "\"): " + why);
      continue;
    }
    if (oSettings->count(name)) {
      LeftOut("gives the setting \"" + name + "\" a second time");
      continue;
    }
    oSettings->emplace(std::move(name), std::move(setting));
  }
}

// The largest settings file read: anything larger is no file of settings.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// Why a file could not be read at all, from a CATReadRegularFile code.
std::string UnreadableWhy(int iError) {
  switch (iError) {
    case CATFileNotRegular: return "it is not a regular file (it is a folder, a device or a pipe)";
    case CATFileTooLarge: return "it is larger than 64 MiB";
    case ENOTDIR: return "the settings folder that should hold it is not a folder";
    case EACCES: return "it may not be read (permission denied)";
    default: return "it cannot be read (" + CATFileErrorText(iError) + ")";
  }
}

// What a file held when it was read or written: whether it was there, and
// its size and a digest of its bytes, so that a later look can tell whether
// it is still the same file.
struct FileSeen {
  bool present = false;
  size_t size = 0;
  uint64_t digest = 0;
  bool operator==(const FileSeen& o) const { return present == o.present && size == o.size && digest == o.digest; }
};

FileSeen SeenOf(std::string_view iContent) {
  // FNV-1a, 64 bits.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : iContent) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return FileSeen{true, iContent.size(), h};
}

// Reads the file at iPath (see Parse); a missing file is an empty set of
// settings and no fault. Only a regular file is read (a link to one is
// followed), never more than kMaxFileBytes, and without blocking. oSeen
// (may be null) tells what was read.
void ReadSettingsFile(const std::string& iPath, Settings* oSettings, std::set<std::string>* oLocked,
                      ReadReport* oReport, std::vector<KeptLine>* oKept = nullptr, FileSeen* oSeen = nullptr) {
  oSettings->clear();
  if (oLocked) oLocked->clear();
  if (oKept) oKept->clear();
  std::string content;
  const int error = CATReadRegularFile(iPath, content, kMaxFileBytes);
  if (error == ENOENT) return;
  if (error != 0) {
    oReport->Fault(UnreadableWhy(error));
    // Where the folder is no folder, there is no file to keep.
    oReport->readNothing = error != ENOTDIR;
    return;
  }
  if (oSeen) *oSeen = SeenOf(content);
  Parse(content, oSettings, oLocked, oReport, oKept);
}

// Whether the file at iPath still holds what iSeen says (a file since
// removed holds nothing that a save could write over).
bool StillAsSeen(const std::string& iPath, const FileSeen& iSeen) {
  std::string content;
  const int error = CATReadRegularFile(iPath, content, kMaxFileBytes);
  if (error == ENOENT) return true;
  if (error != 0) return false;
  return SeenOf(content) == iSeen;
}

bool IsDirectory(const std::string& iPath) {
  struct stat st;
  return stat(iPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates iFolder and its missing parents (mode 0700).
bool MakeFolders(const std::string& iFolder) {
  if (iFolder.empty()) return false;
  if (IsDirectory(iFolder)) return true;
  for (size_t pos = 1;; ++pos) {
    pos = iFolder.find(CATPathSeparator, pos);
    std::string part = iFolder.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (pos == std::string::npos) break;
  }
  return IsDirectory(iFolder);
}

std::string SettingsFolder() {
  const char* folder = std::getenv("CATUserSettingPath");
  if (folder && *folder) return folder;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::string();
  std::string path = home;
  if (path.back() != CATPathSeparator) path += CATPathSeparatorString;
  return path + ".config/KDNConnector/settings";
}

// The administrator's folder: CATReferenceSettingPath; none when it is not
// set or empty.
std::string AdminFolder() {
  const char* folder = std::getenv("CATReferenceSettingPath");
  return folder && *folder ? std::string(folder) : std::string();
}

std::string FileIn(const std::string& iFolder, const char* iName) {
  return iFolder + (iFolder.back() == CATPathSeparator ? "" : CATPathSeparatorString) + iName + kExtension;
}

bool ValidName(const char* iName) { return iName && *iName; }

}  // namespace

struct CATSettingRepositoryData {
  std::string name;
  std::string folder;
  std::string path;
  mutable std::mutex mutex;
  Settings current;
  Settings committed;
  // The administrator's values and locks.
  Settings admin;
  std::set<std::string> locked;
  // What could not be read of the files; whether the user's file is there
  // but none of it could be read (it is then never replaced).
  struct Problem {
    std::string file;
    std::string why;
    bool admin;
  };
  std::vector<Problem> problems;
  bool userFileUnread = false;
  std::string saveError;
  // The lines of the user's file that could not be read, and the settings
  // given a value since it was read (whose lines are then left out), as now
  // and as of the last Commit.
  std::vector<KeptLine> kept;
  std::set<std::string> replaced;
  std::set<std::string> committedReplaced;
  // The user's file as this repository last read or wrote it.
  FileSeen seen;

  // The setting as a user sees it: the administrator's value of a locked
  // setting, else the user's value, else the administrator's.
  const Setting* Effective(const std::string& iName) const {
    auto adminIt = admin.find(iName);
    if (adminIt != admin.end() && locked.count(iName)) return &adminIt->second;
    auto it = current.find(iName);
    if (it != current.end()) return &it->second;
    return adminIt != admin.end() ? &adminIt->second : nullptr;
  }
};

struct CATSettingRepositoryAccess {
  static CATSettingRepository* Make(CATSettingRepositoryData* iData) { return new CATSettingRepository(iData); }

  template <class T>
  static int Read(const CATSettingRepository& iRep, const char* iName, T* oValues, int iCount) {
    if (!ValidName(iName) || !oValues || iCount < 1) return -1;
    std::lock_guard<std::mutex> lock(iRep._data->mutex);
    const Setting* pSetting = iRep._data->Effective(iName);
    if (!pSetting) return 0;
    const Setting& s = *pSetting;
    if (s.type != KindOf<T>()) return -1;
    size_t count = std::min(static_cast<size_t>(iCount), s.Size());
    for (size_t i = 0; i < count; ++i) {
      if constexpr (std::is_same_v<T, CATUnicodeString>)
        oValues[i] = CATUnicodeString(std::u16string_view(s.texts[i]));
      else if constexpr (std::is_floating_point_v<T>)
        oValues[i] = static_cast<T>(s.reals[i]);
      else
        oValues[i] = static_cast<T>(s.integers[i]);
    }
    return static_cast<int>(count);
  }

  template <class T>
  static int Write(CATSettingRepository& ioRep, const char* iName, const T* iValues, int iCount) {
    if (!ValidName(iName) || !iValues || iCount < 1) return -1;
    Setting s;
    s.type = KindOf<T>();
    for (int i = 0; i < iCount; ++i) {
      if constexpr (std::is_same_v<T, CATUnicodeString>)
        s.texts.push_back(iValues[i].GetUnits());
      else if constexpr (std::is_floating_point_v<T>)
        s.reals.push_back(static_cast<double>(iValues[i]));
      else
        s.integers.push_back(static_cast<int64_t>(iValues[i]));
    }
    std::lock_guard<std::mutex> lock(ioRep._data->mutex);
    if (ioRep._data->locked.count(iName)) return 0;
    ioRep._data->current[iName] = std::move(s);
    ioRep._data->replaced.insert(iName);
    return iCount;
  }
};

CATSettingRepository* CATSettingRepository::GetRepository(const char* iName, int, int, CATIniCleanerSettingCtrl*) {
  if (!CATIsSinglePathComponent(iName)) return nullptr;
  std::string folder = SettingsFolder();
  if (folder.empty()) return nullptr;
  const std::string adminFolder = AdminFolder();

  // Repositories are never destroyed: holders keep them until the process ends.
  static std::mutex s_mutex;
  static auto* s_repositories = new std::map<std::string, CATSettingRepository*>();
  std::lock_guard<std::mutex> lock(s_mutex);
  std::string key = folder + '\0' + adminFolder + '\0' + iName;
  auto it = s_repositories->find(key);
  if (it != s_repositories->end()) return it->second;

  auto data = std::make_unique<CATSettingRepositoryData>();
  data->name = iName;
  data->folder = folder;
  data->path = FileIn(folder, iName);
  // What can be read is read; the rest keeps its default, and the
  // repository says which file could not be read and why.
  ReadReport user;
  ReadSettingsFile(data->path, &data->current, nullptr, &user, &data->kept, &data->seen);
  if (!user.why.empty()) {
    data->problems.push_back({data->path, user.Text(), false});
    data->userFileUnread = user.readNothing;
  }
  if (!adminFolder.empty()) {
    const std::string adminPath = FileIn(adminFolder, iName);
    ReadReport admin;
    ReadSettingsFile(adminPath, &data->admin, &data->locked, &admin);
    if (!admin.why.empty()) data->problems.push_back({adminPath, admin.Text(), true});
  }
  data->committed = data->current;
  CATSettingRepository* repository = CATSettingRepositoryAccess::Make(data.release());
  s_repositories->emplace(std::move(key), repository);
  return repository;
}

CATSettingRepository::CATSettingRepository(CATSettingRepositoryData* iData) : _data(iData) {}

CATSettingRepository::~CATSettingRepository() { delete _data; }

const char* CATSettingRepository::GetName() const { return _data->name.c_str(); }

int CATSettingRepository::IsPresent(const char* iName, const char* iType) const {
  if (!ValidName(iName)) return -1;
  std::lock_guard<std::mutex> lock(_data->mutex);
  const Setting* pSetting = _data->Effective(iName);
  if (!pSetting) return 0;
  if (iType && std::strcmp(iType, NameOf(pSetting->type)) != 0) return 0;
  return static_cast<int>(pSetting->Size());
}

int CATSettingRepository::GetInfo(const char* iName, CATSettingInfo* oInfo, int) const {
  if (!ValidName(iName) || !oInfo) return -1;
  std::lock_guard<std::mutex> lock(_data->mutex);
  oInfo->Set(CATUnicodeString(iName), _data->locked.count(iName) > 0, _data->admin.count(iName) > 0);
  return 0;
}

#define KDN_SETTING_ACCESS(T)                                                                      \
  int CATSettingRepository::ReadSetting(const char* iName, T* oValues, int iCount, int) const {    \
    return CATSettingRepositoryAccess::Read(*this, iName, oValues, iCount);                        \
  }                                                                                                \
  int CATSettingRepository::WriteSetting(const char* iName, const T* iValues, int iCount, int) {   \
    return CATSettingRepositoryAccess::Write(*this, iName, iValues, iCount);                       \
  }

KDN_SETTING_ACCESS(int)
KDN_SETTING_ACCESS(short)
KDN_SETTING_ACCESS(unsigned int)
KDN_SETTING_ACCESS(float)
KDN_SETTING_ACCESS(double)
KDN_SETTING_ACCESS(CATBoolean)
KDN_SETTING_ACCESS(CATUnicodeString)

#undef KDN_SETTING_ACCESS

int CATSettingRepository::ReadSetting(const char* iName, CATUnicodeString& oValue, int) const {
  return CATSettingRepositoryAccess::Read(*this, iName, &oValue, 1);
}

int CATSettingRepository::WriteSetting(const char* iName, const CATUnicodeString& iValue, int) {
  return CATSettingRepositoryAccess::Write(*this, iName, &iValue, 1);
}

HRESULT CATSettingRepository::SaveRepository() {
  std::lock_guard<std::mutex> lock(_data->mutex);
  _data->saveError.clear();
  if (_data->userFileUnread) {
    _data->saveError = "the file could not be read when the session began, and it is kept as it is";
    return E_FAIL;
  }
  if (!MakeFolders(_data->folder)) {
    const int error = errno;
    struct stat st;
    _data->saveError = "the settings folder \"" + _data->folder + "\" " +
                       (stat(_data->folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)
                            ? std::string("is a file, not a folder")
                            : "cannot be made (" + std::string(std::strerror(error)) + ")");
    return E_FAIL;
  }
  // Another program's content is never written over: the file must still
  // be the one this repository read or last wrote.
  if (!StillAsSeen(_data->path, _data->seen)) {
    _data->saveError =
        "another program changed the file after this session read it, and it is kept as it is (the next session "
        "reads it)";
    return E_FAIL;
  }
  const std::string content = Serialize(_data->current, _data->kept, _data->replaced);
  const int error = CATReplaceFile(_data->path, content);
  if (error != 0) {
    _data->saveError = "the file cannot be written (" + CATFileErrorText(error) + ")";
    return E_FAIL;
  }
  _data->seen = SeenOf(content);
  // The file holds no more of the lines the repository's own values replaced.
  std::vector<KeptLine> stillKept;
  for (KeptLine& line : _data->kept)
    if (!Superseded(line, _data->replaced)) stillKept.push_back(std::move(line));
  _data->kept = std::move(stillKept);
  return S_OK;
}

const char* CATSettingRepository::GetFilePath() const { return _data->path.c_str(); }

int CATSettingRepository::GetReadProblemCount() const {
  std::lock_guard<std::mutex> lock(_data->mutex);
  return static_cast<int>(_data->problems.size());
}

int CATSettingRepository::GetReadProblem(int iIndex, CATUnicodeString& oFile, CATUnicodeString& oWhy,
                                         CATBoolean& obAdmin) const {
  std::lock_guard<std::mutex> lock(_data->mutex);
  if (iIndex < 0 || static_cast<size_t>(iIndex) >= _data->problems.size()) return -1;
  const CATSettingRepositoryData::Problem& p = _data->problems[static_cast<size_t>(iIndex)];
  oFile = CATUnicodeString(p.file.c_str());
  oWhy = CATUnicodeString(p.why.c_str());
  obAdmin = p.admin ? TRUE : FALSE;
  return 0;
}

CATUnicodeString CATSettingRepository::GetSaveError() const {
  std::lock_guard<std::mutex> lock(_data->mutex);
  return CATUnicodeString(_data->saveError.c_str());
}

int CATSettingRepository::RefuseAdminSetting(const char* iName) {
  if (!ValidName(iName)) return -1;
  std::lock_guard<std::mutex> lock(_data->mutex);
  const size_t dropped = _data->admin.erase(iName) + _data->locked.erase(iName);
  return dropped > 0 ? 1 : 0;
}

HRESULT CATSettingRepository::Commit() {
  std::lock_guard<std::mutex> lock(_data->mutex);
  _data->committed = _data->current;
  _data->committedReplaced = _data->replaced;
  return S_OK;
}

HRESULT CATSettingRepository::ResetToAdminValues() {
  std::lock_guard<std::mutex> lock(_data->mutex);
  for (const auto& adminSetting : _data->admin) {
    _data->current.erase(adminSetting.first);
    // The user's unreadable line of it goes with the user's value.
    _data->replaced.insert(adminSetting.first);
  }
  return S_OK;
}

HRESULT CATSettingRepository::Rollback() {
  std::lock_guard<std::mutex> lock(_data->mutex);
  _data->current = _data->committed;
  _data->replaced = _data->committedReplaced;
  return S_OK;
}
