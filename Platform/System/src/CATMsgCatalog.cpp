// Message catalogues and resource catalogues: finding, reading, caching and
// building messages and resource values.

#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "CATFileIO.h"

namespace {

typedef std::unordered_map<std::string, std::string> Catalog;  // key -> UTF-8 text

struct CatalogCache {
  std::mutex mutex;
  // Null entry: the catalogue was looked for and not found.
  std::unordered_map<std::string, std::shared_ptr<const Catalog>> catalogs;
};

CatalogCache& Cache() {
  // Never destroyed: messages may still be built while the process ends.
  static CatalogCache* cache = new CatalogCache;
  return *cache;
}

bool IsOnePathComponent(const std::string& n) {
  if (n.empty() || n == "." || n == "..") return false;
  for (char c : n)
    if (c == '/' || c == '\0') return false;
  return true;
}

std::string DefaultCatalogFolder() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&DefaultCatalogFolder), &info) && info.dli_fname) {
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    return dir + "/../resources/msgcatalog";
  }
  return "../resources/msgcatalog";
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// Reads the entries of one catalogue file (see the header for the format).
class Parser {
 public:
  explicit Parser(const std::string& text) : _s(text) {}

  void Parse(Catalog& out) {
    for (;;) {
      SkipBlanksAndComments();
      if (_i >= _s.size()) return;
      size_t start = _i;
      std::string key, value;
      if (ParseEntry(&key, &value)) {
        out[key] = value;
      } else {
        // Skip the faulty line; a quoted text that began on it is skipped whole
        // only up to the end of this line.
        _i = start;
        SkipToEndOfLine();
      }
    }
  }

 private:
  bool ParseEntry(std::string* key, std::string* value) {
    if (_i < _s.size() && _s[_i] == '"') {
      // A key in quotes: any text on one line (the display names of a
      // schema hold blanks).
      if (!ParseQuoted(key) || key->find('\n') != std::string::npos) return false;
    } else {
      while (_i < _s.size() && IsKeyChar(_s[_i])) key->push_back(_s[_i++]);
    }
    if (key->empty()) return false;
    SkipBlanksAndComments();
    if (_i >= _s.size() || _s[_i] != '=') return false;
    ++_i;
    bool any = false;
    for (;;) {
      SkipBlanksAndComments();
      if (_i < _s.size() && _s[_i] == '"') {
        if (!ParseQuoted(value)) return false;
        any = true;
        continue;
      }
      break;
    }
    if (!any || _i >= _s.size() || _s[_i] != ';') return false;
    ++_i;
    return true;
  }

  bool ParseQuoted(std::string* value) {
    ++_i;  // opening quote
    while (_i < _s.size()) {
      char c = _s[_i++];
      if (c == '"') return true;
      if (c == '\\' && _i < _s.size()) {
        char e = _s[_i++];
        switch (e) {
          case 'n': value->push_back('\n'); break;
          case 't': value->push_back('\t'); break;
          case '\r':
            // A backslash before a line end continues the text on the next line.
            if (_i < _s.size() && _s[_i] == '\n') ++_i;
            break;
          case '\n': break;
          default: value->push_back(e); break;
        }
        continue;
      }
      value->push_back(c);
    }
    return false;  // no closing quote
  }

  void SkipBlanksAndComments() {
    while (_i < _s.size()) {
      char c = _s[_i];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        ++_i;
      } else if (c == '/' && _i + 1 < _s.size() && _s[_i + 1] == '/') {
        SkipToEndOfLine();
      } else if (_i == 0 && _s.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        _i = 3;  // byte order mark
      } else {
        return;
      }
    }
  }

  void SkipToEndOfLine() {
    while (_i < _s.size() && _s[_i] != '\n') ++_i;
    if (_i < _s.size()) ++_i;
  }

  const std::string& _s;
  size_t _i = 0;
};

// Null when the file is missing or cannot be read (a FIFO or anything else
// but a regular file included).
std::shared_ptr<const Catalog> ReadCatalogFile(const std::string& path) {
  std::string text;
  if (CATReadRegularFile(path, text) != 0) return nullptr;
  auto catalog = std::make_shared<Catalog>();
  Parser(text).Parse(*catalog);
  return catalog;
}

// iFile: the catalogue's file name, "Name.CATNls" for texts, "Name.CATRsc"
// for resources.
std::shared_ptr<const Catalog> LoadCatalog(const std::string& file) {
  const char* path = std::getenv("CATMsgCatalogPath");
  if (path && *path) {
    std::string folders = path;
    size_t begin = 0;
    for (;;) {
      size_t end = folders.find(':', begin);
      std::string folder = folders.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
      if (!folder.empty()) {
        if (auto c = ReadCatalogFile(folder + "/" + file)) return c;
      }
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    return nullptr;
  }
  return ReadCatalogFile(DefaultCatalogFolder() + "/" + file);
}

std::shared_ptr<const Catalog> GetCatalog(const std::string& name, const char* pcExtension) {
  if (!IsOnePathComponent(name)) return nullptr;
  const std::string file = name + pcExtension;
  CatalogCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto it = cache.catalogs.find(file);
  if (it != cache.catalogs.end()) return it->second;
  std::shared_ptr<const Catalog> catalog = LoadCatalog(file);
  cache.catalogs.emplace(file, catalog);
  return catalog;
}

bool FindText(const CATUnicodeString& iCatalog, const CATUnicodeString& iKey, std::string* oText,
              const char* pcExtension = ".CATNls") {
  std::shared_ptr<const Catalog> catalog = GetCatalog(iCatalog.ConvertToStdString(), pcExtension);
  if (!catalog) return false;
  auto it = catalog->find(iKey.ConvertToStdString());
  if (it == catalog->end()) return false;
  *oText = it->second;
  return true;
}

// Replaces /p1../pN in one pass.
std::string Substitute(const std::string& text, const CATUnicodeString* iParams, int iCount) {
  if (!iParams || iCount <= 0) return text;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '/' && i + 2 < text.size() && text[i + 1] == 'p' && text[i + 2] >= '0' &&
        text[i + 2] <= '9') {
      size_t j = i + 2;
      long n = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        if (n < 100000) n = n * 10 + (text[j] - '0');
        ++j;
      }
      if (n >= 1 && n <= iCount) {
        out += iParams[n - 1].ConvertToStdString();
        i = j;
        continue;
      }
      out.append(text, i, j - i);
      i = j;
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

CATUnicodeString CATMsgCatalog::BuildMessage(const CATUnicodeString& iCatalog,
                                             const CATUnicodeString& iKey,
                                             const CATUnicodeString* iParams, int iCount,
                                             const CATUnicodeString& iDefault) {
  std::string text;
  if (!FindText(iCatalog, iKey, &text)) return iDefault;
  std::string built = Substitute(text, iParams, iCount);
  return CATUnicodeString(built.data(), built.size());
}

int CATMsgCatalog::HasMessage(const CATUnicodeString& iCatalog, const CATUnicodeString& iKey) {
  std::string text;
  return FindText(iCatalog, iKey, &text) ? 1 : 0;
}

void CATMsgCatalog::GetCatalogKeys(const CATUnicodeString& iCatalog, std::vector<CATUnicodeString>* oKeys) {
  if (!oKeys) return;
  oKeys->clear();
  std::shared_ptr<const Catalog> catalog = GetCatalog(iCatalog.ConvertToStdString(), ".CATNls");
  if (!catalog) return;
  std::vector<std::string> keys;
  keys.reserve(catalog->size());
  for (const auto& entry : *catalog) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  oKeys->reserve(keys.size());
  for (const std::string& key : keys) oKeys->push_back(CATUnicodeString(key.data(), key.size()));
}

void CATMsgCatalog::ResetCache() {
  CatalogCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.catalogs.clear();
}

CATUnicodeString CATRscCatalog::BuildResource(const CATUnicodeString& iCatalog, const CATUnicodeString& iKey,
                                              const CATUnicodeString& iDefault) {
  std::string text;
  if (!FindText(iCatalog, iKey, &text, ".CATRsc")) return iDefault;
  return CATUnicodeString(text.data(), text.size());
}
