// Parsing and writing XML with libxml2 under the framework's rules.

#include "CATXMLCore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "CATISAXErrorHandler.h"
#include "CATSAXParseException.h"

namespace {

// Non-validating, text kept, no network. Never XML_PARSE_NOENT on a first
// read (it would load external entities), never XML_PARSE_DTDLOAD, never
// XML_PARSE_HUGE.
constexpr int kBaseOptions = XML_PARSE_NONET;
// Cap on the problems kept for one parse (libxml2 may repeat one many times).
constexpr size_t kMaxDiagnostics = 50;

void InitLibrary() {
  static const bool done = [] {
    xmlInitParser();
    return true;
  }();
  (void)done;
}

struct ParseState {
  std::vector<CATXMLDiagnostic>* diagnostics;
};

std::string Trimmed(const char* iText) {
  std::string s = iText ? iText : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

void AddDiagnostic(std::vector<CATXMLDiagnostic>& ioList, CATXMLDiagnostic::Level iLevel, std::string iMessage,
                   int iLine, int iColumn) {
  if (ioList.size() >= kMaxDiagnostics) {
    // Keep the last slot for a fatal problem, which decides the outcome.
    if (iLevel != CATXMLDiagnostic::Fatal) return;
    ioList.pop_back();
  }
  ioList.push_back({iLevel, std::move(iMessage), iLine, iColumn});
}

void OnStructuredError(void* iUserData, xmlErrorPtr iError) {
  // In DOM mode the user data is the parser context.
  xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(iUserData);
  if (!ctxt || !ctxt->_private || !iError) return;
  ParseState* state = static_cast<ParseState*>(ctxt->_private);
  CATXMLDiagnostic::Level level = iError->level == XML_ERR_WARNING ? CATXMLDiagnostic::Warning
                                  : iError->level == XML_ERR_ERROR ? CATXMLDiagnostic::Error
                                                                   : CATXMLDiagnostic::Fatal;
  AddDiagnostic(*state->diagnostics, level, Trimmed(iError->message), iError->line, iError->int2);
}

// Nothing outside the document is read: external subsets and entities are
// refused here as well as by the options.
xmlParserInputPtr RefuseEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

xmlDocPtr ReadOnce(const CATXMLSource& iSource, int iOptions, std::vector<CATXMLDiagnostic>& oDiagnostics) {
  InitLibrary();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "out of memory", 0, 0);
    return nullptr;
  }
  ParseState state{&oDiagnostics};
  ctxt->_private = &state;
  ctxt->sax->serror = OnStructuredError;
  ctxt->sax->resolveEntity = RefuseEntity;
  ctxt->sax->externalSubset = IgnoreExternalSubset;
  int options = iOptions;
  const char* encoding = nullptr;
  if (iSource.unicodeText) {
    options |= XML_PARSE_IGNORE_ENC;
    encoding = "UTF-8";
  }
  xmlDocPtr doc = nullptr;
  if (iSource.fd >= 0) {
    // The descriptor is read from its start (again, for a second reading); it
    // is left open.
    if (::lseek(iSource.fd, 0, SEEK_SET) == 0)
      doc = xmlCtxtReadFd(ctxt, iSource.fd, iSource.systemId.c_str(), encoding, options);
    else
      AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, std::string("cannot read the file: ") + std::strerror(errno),
                    0, 0);
  } else if (iSource.bytes.size() > static_cast<size_t>(INT32_MAX)) {
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "document too large", 0, 0);
  } else {
    doc = xmlCtxtReadMemory(ctxt, iSource.bytes.data(), static_cast<int>(iSource.bytes.size()),
                            iSource.systemId.c_str(), encoding, options);
  }
  if (doc && !ctxt->wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (!doc) {
    bool fatal = false;
    for (const CATXMLDiagnostic& d : oDiagnostics) fatal = fatal || d.level == CATXMLDiagnostic::Fatal;
    if (!fatal) AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "the document is not well-formed", 0, 0);
  }
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
  return doc;
}

// What the entity references of a parsed tree ask for.
struct EntityUse {
  bool internalReferences = false;  // needs the internal entities replaced
  std::string refusal;              // set: the document is refused
  int line = 0;
};

void CheckReference(xmlDocPtr iDoc, xmlNodePtr iRef, EntityUse& ioUse) {
  xmlEntityPtr ent = xmlGetDocEntity(iDoc, iRef->name);
  if (!ent) {
    ioUse.refusal = std::string("Entity '") + reinterpret_cast<const char*>(iRef->name) +
                    "' is not declared in the document and is not read";
  } else if (ent->etype == XML_INTERNAL_GENERAL_ENTITY || ent->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
    ioUse.internalReferences = true;
    return;
  } else {
    ioUse.refusal = std::string("External entity '") + reinterpret_cast<const char*>(iRef->name) +
                    "' is not read";
  }
  if (!ioUse.line) ioUse.line = iRef->parent ? static_cast<int>(xmlGetLineNo(iRef->parent)) : 0;
}

// Walks the whole tree, attribute values included.
void FindReferences(xmlDocPtr iDoc, EntityUse& oUse) {
  xmlNodePtr n = iDoc->children;
  while (n && oUse.refusal.empty()) {
    if (n->type == XML_ENTITY_REF_NODE) CheckReference(iDoc, n, oUse);
    if (n->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = n->properties; a; a = a->next)
        for (xmlNodePtr c = a->children; c; c = c->next)
          if (c->type == XML_ENTITY_REF_NODE) CheckReference(iDoc, c, oUse);
    }
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      if (n == reinterpret_cast<xmlNodePtr>(iDoc)) n = nullptr;
    }
    if (n) n = n->next;
  }
}

struct ExternalScan {
  bool found = false;
};

void ScanEntity(void* iPayload, void* iData, const xmlChar*) {
  xmlEntityPtr ent = static_cast<xmlEntityPtr>(iPayload);
  if (ent && ent->etype != XML_INTERNAL_GENERAL_ENTITY && ent->etype != XML_INTERNAL_PARAMETER_ENTITY &&
      ent->etype != XML_INTERNAL_PREDEFINED_ENTITY)
    static_cast<ExternalScan*>(iData)->found = true;
}

// True when the internal subset declares an external entity of any kind.
bool DeclaresExternalEntities(xmlDocPtr iDoc) {
  ExternalScan scan;
  if (xmlDtdPtr dtd = iDoc->intSubset) {
    if (dtd->entities) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), ScanEntity, &scan);
    if (dtd->pentities) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->pentities), ScanEntity, &scan);
  }
  return scan.found;
}

bool IsAsciiCaseEqual(const CATUnicodeString& iA, const char* iB) {
  const std::u16string& units = iA.GetUnits();
  size_t n = std::strlen(iB);
  if (units.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = units[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
    char d = iB[i];
    if (d >= 'A' && d <= 'Z') d = static_cast<char>(d - 'A' + 'a');
    if (c != static_cast<unsigned char>(d)) return false;
  }
  return true;
}

int WriteToString(void* iContext, const char* iBuffer, int iLength) {
  static_cast<std::string*>(iContext)->append(iBuffer, static_cast<size_t>(iLength));
  return iLength;
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

}  // namespace

namespace CATXMLCore {

bool OpenFile(const std::string& iPath, int& oFd, std::string& oReason) {
  oFd = -1;
  if (iPath.empty()) {
    oReason = "empty path";
    return false;
  }
  int fd = ::open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    oReason = std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    oReason = "not a regular file";
    ::close(fd);
    return false;
  }
  oFd = fd;
  return true;
}

xmlDocPtr Parse(const CATXMLSource& iSource, std::vector<CATXMLDiagnostic>& oDiagnostics) {
  oDiagnostics.clear();
  xmlDocPtr doc = ReadOnce(iSource, kBaseOptions, oDiagnostics);
  if (!doc || !doc->intSubset) return doc;  // no DOCTYPE: no entity of its own can be used

  EntityUse use;
  FindReferences(doc, use);
  if (use.refusal.empty() && use.internalReferences && DeclaresExternalEntities(doc))
    use.refusal = "The document declares external entities and uses entities: it is not read";
  if (!use.refusal.empty()) {
    xmlFreeDoc(doc);
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, use.refusal, use.line, 0);
    return nullptr;
  }
  if (!use.internalReferences) return doc;

  // Only internal entities are declared: read again with them replaced by
  // their text, under libxml2's expansion limits.
  xmlFreeDoc(doc);
  std::vector<CATXMLDiagnostic> second;
  doc = ReadOnce(iSource, kBaseOptions | XML_PARSE_NOENT, second);
  oDiagnostics = std::move(second);
  if (!doc) return nullptr;
  EntityUse left;
  FindReferences(doc, left);
  if (!left.refusal.empty() || left.internalReferences) {
    xmlFreeDoc(doc);
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "Entity references could not be replaced", 0, 0);
    return nullptr;
  }
  return doc;
}

bool Serialize(xmlNodePtr iNode, bool iFileForm, std::string& oBytes, std::string& oReason) {
  oBytes.clear();
  if (!iNode) {
    oReason = "no node";
    return false;
  }
  InitLibrary();
  const bool isDocument = iNode->type == XML_DOCUMENT_NODE;
  std::string body;
  xmlSaveCtxtPtr save = xmlSaveToIO(WriteToString, nullptr, &body, "UTF-8", XML_SAVE_AS_XML | XML_SAVE_NO_DECL);
  if (!save) {
    oReason = "cannot start the writer";
    return false;
  }
  long written = isDocument ? xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(iNode)) : xmlSaveTree(save, iNode);
  int closed = xmlSaveClose(save);
  if (written < 0 || closed < 0) {
    oReason = "the writer failed";
    return false;
  }
  if (iNode->type == XML_ATTRIBUTE_NODE && !body.empty() && body[0] == ' ') body.erase(0, 1);
  if (isDocument || iFileForm) {
    oBytes = kDeclaration;
    oBytes += body;
    if (oBytes.back() != '\n') oBytes += '\n';
  } else {
    oBytes = std::move(body);
  }
  return true;
}

bool WriteFileReplacing(const std::string& iPath, const std::string& iBytes, std::string& oReason) {
  if (iPath.empty() || iPath.back() == '/') {
    oReason = "no file name in the path";
    return false;
  }
  size_t slash = iPath.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : iPath.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? iPath : iPath.substr(slash + 1);
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/." + name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      oReason = std::string("cannot create a file in the folder: ") + std::strerror(errno);
      return false;
    }
  }
  if (fd < 0) {
    oReason = "cannot create a temporary file in the folder";
    return false;
  }
  const char* data = iBytes.data();
  size_t left = iBytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      oReason = std::string("cannot write the file: ") + std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    oReason = std::string("cannot write the file: ") + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), iPath.c_str()) != 0) {
    oReason = std::string("cannot replace the file: ") + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool IsValidText(const CATUnicodeString& iText) {
  for (char16_t c : iText.GetUnits()) {
    if (c >= 0x20) {
      if (c == 0xFFFE || c == 0xFFFF) return false;
      continue;
    }
    if (c != 0x9 && c != 0xA && c != 0xD) return false;
  }
  return true;
}

bool IsValidName(const std::string& iUTF8) {
  return !iUTF8.empty() && iUTF8.find('\0') == std::string::npos &&
         xmlValidateName(reinterpret_cast<const xmlChar*>(iUTF8.c_str()), 0) == 0;
}

CATUnicodeString QualifiedName(const xmlNs* iNs, const xmlChar* iName) {
  const char* name = iName ? reinterpret_cast<const char*>(iName) : "";
  if (iNs && iNs->prefix) {
    std::string q = reinterpret_cast<const char*>(iNs->prefix);
    q += ':';
    q += name;
    return CATUnicodeString(q.c_str(), q.size());
  }
  return CATUnicodeString(name);
}

HRESULT CheckReadOptions(const CATListValCATUnicodeString& iNames, const CATListValCATUnicodeString& iValues) {
  if (iNames.Size() != iValues.Size()) return E_INVALIDARG;
  for (int i = 1; i <= iNames.Size(); ++i) {
    if (!IsAsciiCaseEqual(iNames[i], "CATDoValidation")) return E_INVALIDARG;
    if (IsAsciiCaseEqual(iValues[i], "true")) return E_NOTIMPL;
    if (!IsAsciiCaseEqual(iValues[i], "false")) return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT CheckWriteOptions(const CATListValCATUnicodeString& iNames, const CATListValCATUnicodeString& iValues) {
  if (iNames.Size() != iValues.Size()) return E_INVALIDARG;
  for (int i = 1; i <= iNames.Size(); ++i) {
    if (IsAsciiCaseEqual(iNames[i], "CATEncoding")) {
      if (!IsAsciiCaseEqual(iValues[i], "UTF-8") && !IsAsciiCaseEqual(iValues[i], "UTF8")) return E_INVALIDARG;
    } else if (IsAsciiCaseEqual(iNames[i], "CATExpandEntityReferences")) {
      if (!IsAsciiCaseEqual(iValues[i], "true") && !IsAsciiCaseEqual(iValues[i], "false")) return E_INVALIDARG;
    } else {
      return E_INVALIDARG;
    }
  }
  return S_OK;
}

void Report(const std::vector<CATXMLDiagnostic>& iDiagnostics, const std::string& iSystemId,
            CATISAXErrorHandler* iHandler) {
  if (!iHandler) return;
  for (const CATXMLDiagnostic& d : iDiagnostics) {
    CATSAXParseException* e = new CATSAXParseException(CATUnicodeString(d.message.c_str()),
                                                       CATUnicodeString(iSystemId.c_str()), d.line, d.column);
    switch (d.level) {
      case CATXMLDiagnostic::Warning: iHandler->Warning(e); break;
      case CATXMLDiagnostic::Error: iHandler->Error(e); break;
      case CATXMLDiagnostic::Fatal: iHandler->FatalError(e); break;
    }
    e->Release();
  }
}

HRESULT ParseFailure(const std::vector<CATXMLDiagnostic>& iDiagnostics, const std::string& iSystemId) {
  // libxml2 reports the problem that stopped the parse first and may add
  // consequences after it: the first fatal entry says what went wrong.
  const CATXMLDiagnostic* chosen = nullptr;
  for (const CATXMLDiagnostic& d : iDiagnostics)
    if (d.level == CATXMLDiagnostic::Fatal) {
      chosen = &d;
      break;
    }
  if (!chosen) return Failure("the document is not well-formed", iSystemId);
  CATSAXParseException* e = new CATSAXParseException(CATUnicodeString(chosen->message.c_str()),
                                                     CATUnicodeString(iSystemId.c_str()), chosen->line,
                                                     chosen->column);
  return CATError::GetReturn(2, e);
}

HRESULT Failure(const std::string& iReason, const std::string& iSystemId) {
  CATSAXParseException* e = new CATSAXParseException(CATUnicodeString(iReason.c_str()),
                                                     CATUnicodeString(iSystemId.c_str()), 0, 0);
  return CATError::GetReturn(2, e);
}

HRESULT WriteFailure(const std::string& iReason, const std::string& iPath) {
  CATError* e = new CATError("CATXMLParser.WriteError_2", "CATXMLParser");
  e->SetNLSParameters(2, iPath.c_str(), iReason.c_str());
  return CATError::GetReturn(2, e);
}

}  // namespace CATXMLCore
