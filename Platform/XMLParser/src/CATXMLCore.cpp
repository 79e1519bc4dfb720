// Parsing and writing XML with libxml2 under the framework's rules.

#include "CATXMLCore.h"

#include <libxml/SAX2.h>
#include <libxml/catalog.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "CATFileIO.h"
#include "CATISAXErrorHandler.h"
#include "CATSAXParseException.h"
#include "CATXMLPool.h"

namespace {

// Non-validating, text kept, no network. Never XML_PARSE_NOENT, never
// XML_PARSE_DTDLOAD, never XML_PARSE_HUGE. Short texts are kept inside their
// node (XML_PARSE_COMPACT: one allocation less for most texts of a
// response); the tree is changed afterwards only through libxml2 calls that
// know that form, and by CATXMLDOMCharacterData::AppendData, which does too.
constexpr int kBaseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;
// Cap on the problems kept for one parse (libxml2 may repeat one many times).
constexpr size_t kMaxDiagnostics = 50;

CATXMLCore::FileReadHook g_fileReadHook = nullptr;

// Set while this thread runs one of our parses.
thread_local bool t_parsing = false;

struct ParseState {
  std::vector<CATXMLDiagnostic>* diagnostics;
  bool refused = false;
  int depth = 0;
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

// In DOM mode the user data of every callback is the parser context.
ParseState* StateOf(void* iUserData) {
  xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(iUserData);
  return ctxt ? static_cast<ParseState*>(ctxt->_private) : nullptr;
}

// Refuses the document being parsed: the first reason is reported as fatal,
// and nothing more is built.
void MarkRefused(xmlParserCtxtPtr ctxt, ParseState* state, const std::string& iReason) {
  if (!state->refused)
    AddDiagnostic(*state->diagnostics, CATXMLDiagnostic::Fatal, iReason, xmlSAX2GetLineNumber(ctxt),
                  xmlSAX2GetColumnNumber(ctxt));
  state->refused = true;
  ctxt->wellFormed = 0;
  ctxt->disableSAX = 1;
}

// The same from a SAX callback, where the parser may also be stopped at once.
void Refuse(void* iUserData, const std::string& iReason) {
  xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(iUserData);
  ParseState* state = StateOf(iUserData);
  if (!state) return;
  MarkRefused(ctxt, state, iReason);
  xmlStopParser(ctxt);
}

std::string Quoted(const xmlChar* iName) {
  return std::string("'") + (iName ? reinterpret_cast<const char*>(iName) : "") + "'";
}

std::string UndeclaredEntity(const std::string& iQuotedName) {
  return "Entity " + iQuotedName + " is not declared in the document and is not read";
}

void OnStructuredError(void* iUserData, xmlErrorPtr iError) {
  ParseState* state = StateOf(iUserData);
  // After a refusal, what follows from stopping is not reported.
  if (!state || !iError || state->refused) return;
  CATXMLDiagnostic::Level level = iError->level == XML_ERR_WARNING ? CATXMLDiagnostic::Warning
                                  : iError->level == XML_ERR_ERROR ? CATXMLDiagnostic::Error
                                                                   : CATXMLDiagnostic::Fatal;
  AddDiagnostic(*state->diagnostics, level, Trimmed(iError->message), iError->line, iError->int2);
  // A reference to an entity the document does not declare, in text or in an
  // attribute value: libxml2 only warns when there is an external document
  // type definition (which is never read), and the document is refused here.
  if (iError->code == XML_WAR_UNDECLARED_ENTITY)
    MarkRefused(static_cast<xmlParserCtxtPtr>(iUserData), state,
                UndeclaredEntity(iError->str1 ? Quoted(reinterpret_cast<const xmlChar*>(iError->str1)) : "''"));
}

// No format read here declares entities, and replacing references to them
// costs libxml2 time that grows with the square of the input: a document
// that declares any entity is refused at the declaration, before the rest is
// read.
void RefuseEntityDeclaration(void* iUserData, const xmlChar* iName, int, const xmlChar*, const xmlChar*, xmlChar*) {
  Refuse(iUserData, "Entity " + Quoted(iName) + " is declared in the document: entity declarations are not read");
}
void RefuseUnparsedEntity(void* iUserData, const xmlChar* iName, const xmlChar*, const xmlChar*, const xmlChar*) {
  RefuseEntityDeclaration(iUserData, iName, 0, nullptr, nullptr, nullptr);
}
// Character references and the predefined entities never come here.
void RefuseReference(void* iUserData, const xmlChar* iName) { Refuse(iUserData, UndeclaredEntity(Quoted(iName))); }

// Nothing outside the document is read: external subsets and entities are
// refused here as well as by the options and the loader below.
xmlParserInputPtr RefuseEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

void OnStartElement(void* iUserData, const xmlChar* iLocalName, const xmlChar* iPrefix, const xmlChar* iURI,
                    int iNamespaceCount, const xmlChar** iNamespaces, int iAttributeCount, int iDefaultedCount,
                    const xmlChar** iAttributes) {
  ParseState* state = StateOf(iUserData);
  if (state && ++state->depth > CATXMLCore::kMaxElementDepth) {
    Refuse(iUserData, "Elements nest deeper than " + std::to_string(CATXMLCore::kMaxElementDepth) + " levels");
    return;
  }
  xmlSAX2StartElementNs(iUserData, iLocalName, iPrefix, iURI, iNamespaceCount, iNamespaces, iAttributeCount,
                        iDefaultedCount, iAttributes);
}

void OnEndElement(void* iUserData, const xmlChar* iLocalName, const xmlChar* iPrefix, const xmlChar* iURI) {
  if (ParseState* state = StateOf(iUserData)) --state->depth;
  xmlSAX2EndElementNs(iUserData, iLocalName, iPrefix, iURI);
}

// libxml2 loads every external resource through one loader: during our
// parses (and for any context of ours) it loads nothing; other users of the
// library keep the loader they had.
xmlExternalEntityLoader g_previousLoader = nullptr;

xmlParserInputPtr LoadNothing(const char* iURL, const char* iID, xmlParserCtxtPtr ctxt) {
  if (t_parsing || (ctxt && ctxt->sax && ctxt->sax->resolveEntity == RefuseEntity)) return nullptr;
  return g_previousLoader ? g_previousLoader(iURL, iID, ctxt) : nullptr;
}

void InitLibrary() {
  static const bool done = [] {
    xmlInitParser();
    // A document never names catalogs for us (nothing outside it is read):
    // the catalog instruction is ignored rather than setting up libxml2's
    // catalogs for the process in the middle of a parse.
    xmlCatalogSetDefaults(XML_CATA_ALLOW_NONE);
    g_previousLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(LoadNothing);
    return true;
  }();
  (void)done;
}

// A file is read in blocks of this size: below the size from which the C
// library maps a block of memory of its own for each request, so that the
// blocks of one document are taken from memory the process already uses
// rather than mapped and unmapped again for every document.
constexpr size_t kFileBlockBytes = 64 * 1024;

// Reads the regular file iPath whole into blocks of kFileBlockBytes (the last
// one shorter), without waiting on anything but a regular file: 0, an errno
// value, CATFileNotRegular or CATFileTooLarge.
int ReadRegularFileInBlocks(const std::string& iPath, std::vector<std::string>& oBlocks, size_t iMaxBytes) {
  oBlocks.clear();
  int fd = -1;
  do {
    fd = ::open(iPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = CATFileNotRegular;
  else if (static_cast<std::uintmax_t>(st.st_size) > iMaxBytes)
    error = CATFileTooLarge;
  std::vector<std::string> blocks;
  if (!error) blocks.reserve(static_cast<size_t>(st.st_size) / kFileBlockBytes + 1);
  size_t total = 0;
  bool atEnd = error != 0;
  while (!atEnd) {
    std::string block(kFileBlockBytes, '\0');
    size_t used = 0;
    while (used < block.size()) {
      const ssize_t n = ::read(fd, &block[used], block.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) {
        atEnd = true;
        break;
      }
      used += static_cast<size_t>(n);
    }
    if (error) break;
    if (used > iMaxBytes - total) {
      error = CATFileTooLarge;
      break;
    }
    total += used;
    if (used == 0) break;
    block.resize(used);
    blocks.push_back(std::move(block));
  }
  ::close(fd);
  if (error) return error;
  oBlocks = std::move(blocks);
  return 0;
}

size_t SourceSize(const CATXMLSource& iSource) {
  size_t size = 0;
  for (const std::string& block : iSource.blocks) size += block.size();
  return size;
}

// The first (up to) iCount bytes of the document.
std::string SourceHead(const CATXMLSource& iSource, size_t iCount) {
  std::string head;
  for (const std::string& block : iSource.blocks) {
    if (head.size() >= iCount) break;
    head.append(block, 0, std::min(block.size(), iCount - head.size()));
  }
  return head;
}

// Whether the document holds the character U+0000, which XML does not allow
// and at which libxml2 would stop reading silently, dropping the rest. The
// width of a character unit is told by the document's first bytes, as XML's
// encoding detection finds it (UTF-16 and UCS-4 documents hold zero bytes in
// other characters).
bool HoldsNulCharacter(const CATXMLSource& iSource) {
  size_t width = 1;
  if (!iSource.unicodeText) {
    const std::string head = SourceHead(iSource, 4);
    auto startsWith = [&head](const char* iSignature, size_t iLength) {
      return head.size() >= iLength && std::memcmp(head.data(), iSignature, iLength) == 0;
    };
    if (startsWith("\0\0\xFE\xFF", 4) || startsWith("\xFF\xFE\0\0", 4) || startsWith("\0\0\0<", 4) ||
        startsWith("<\0\0\0", 4))
      width = 4;
    else if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) || startsWith("\0<\0?", 4) ||
             startsWith("<\0?\0", 4))
      width = 2;
  }
  if (width == 1) {
    for (const std::string& block : iSource.blocks)
      if (std::memchr(block.data(), 0, block.size())) return true;
    return false;
  }
  // A unit may span two blocks.
  size_t filled = 0;
  bool allZero = true;
  for (const std::string& block : iSource.blocks)
    for (char c : block) {
      allZero = allZero && c == 0;
      if (++filled < width) continue;
      if (allZero) return true;
      filled = 0;
      allZero = true;
    }
  return false;
}

// libxml2 reads the blocks through this, a little at a time, into a buffer of
// its own that it keeps small.
struct CATXMLBlockReader {
  const std::vector<std::string>* blocks;
  size_t block = 0;
  size_t offset = 0;
};

int ReadBlocks(void* iContext, char* oBuffer, int iLength) {
  CATXMLBlockReader* reader = static_cast<CATXMLBlockReader*>(iContext);
  size_t written = 0;
  const size_t wanted = iLength > 0 ? static_cast<size_t>(iLength) : 0;
  while (written < wanted && reader->block < reader->blocks->size()) {
    const std::string& block = (*reader->blocks)[reader->block];
    const size_t n = std::min(block.size() - reader->offset, wanted - written);
    std::memcpy(oBuffer + written, block.data() + reader->offset, n);
    written += n;
    reader->offset += n;
    if (reader->offset == block.size()) {
      ++reader->block;
      reader->offset = 0;
    }
  }
  return static_cast<int>(written);
}

// Every entity reference is refused while parsing; one left in the tree all
// the same is refused here.
std::string FindEntityReference(xmlDocPtr iDoc, int& oLine) {
  xmlNodePtr n = iDoc->children;
  while (n) {
    xmlNodePtr found = n->type == XML_ENTITY_REF_NODE ? n : nullptr;
    if (!found && n->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = n->properties; a && !found; a = a->next)
        for (xmlNodePtr c = a->children; c && !found; c = c->next)
          if (c->type == XML_ENTITY_REF_NODE) found = c;
    }
    if (found) {
      oLine = found->parent ? static_cast<int>(xmlGetLineNo(found->parent)) : 0;
      return UndeclaredEntity(Quoted(found->name));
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
  return std::string();
}

// The depth of the deepest element under iNode, iNode counting as one level
// when it is an element itself.
int ElementDepth(xmlNodePtr iNode) {
  int depth = iNode->type == XML_ELEMENT_NODE ? 1 : 0;
  int deepest = depth;
  if (iNode->type != XML_ELEMENT_NODE && iNode->type != XML_DOCUMENT_NODE) return deepest;
  xmlNodePtr n = iNode->children;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) {
      ++depth;
      if (depth > deepest) deepest = depth;
      if (n->children) {
        n = n->children;
        continue;
      }
      --depth;
    }
    while (n && !n->next) {
      n = n->parent;
      if (n == iNode) return deepest;
      --depth;  // leaving an element
    }
    if (n) n = n->next;
  }
  return deepest;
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

// The writer of element trees, one per thread and kept between calls: a
// document reader writes thousands of small elements out one by one, and a
// writer with its output buffers made anew for each cost more than the
// writing itself. It writes into the target set for the call; a writer that
// failed once is closed and made anew at the next call.
class TreeWriter {
 public:
  ~TreeWriter() { Drop(); }

  // Writes the tree of iNode at the end of oBytes; false when the writer
  // failed.
  bool Write(xmlNodePtr iNode, std::string& oBytes) {
    if (!_save) _save = xmlSaveToIO(&TreeWriter::ToTarget, nullptr, this, "UTF-8", XML_SAVE_AS_XML | XML_SAVE_NO_DECL);
    if (!_save) return false;
    _target = &oBytes;
    const long written = xmlSaveTree(_save, iNode);
    const int flushed = xmlSaveFlush(_save);
    _target = nullptr;
    if (written < 0 || flushed < 0) {
      Drop();
      return false;
    }
    return true;
  }

 private:
  static int ToTarget(void* iContext, const char* iBuffer, int iLength) {
    // Without a target (the close of a writer that flushed) there is nothing
    // to keep.
    std::string* target = static_cast<TreeWriter*>(iContext)->_target;
    if (target) target->append(iBuffer, static_cast<size_t>(iLength));
    return iLength;
  }
  void Drop() {
    if (!_save) return;
    _target = nullptr;
    xmlSaveClose(_save);  // nothing is left to write: the last call flushed
    _save = nullptr;
  }

  xmlSaveCtxtPtr _save = nullptr;
  std::string* _target = nullptr;
};

}  // namespace

namespace CATXMLCore {

bool ReadFile(const std::string& iPath, CATXMLSource& oSource, std::string& oReason) {
  oSource = CATXMLSource();
  oSource.systemId = iPath;
  if (iPath.empty()) {
    oReason = "empty path";
    return false;
  }
  int error = ReadRegularFileInBlocks(iPath, oSource.blocks, static_cast<size_t>(INT32_MAX));
  if (error != 0) {
    oReason = error == CATFileNotRegular ? "not a regular file"
              : error == CATFileTooLarge ? "document too large"
                                         : "cannot read the file: " + CATFileErrorText(error);
    return false;
  }
  if (g_fileReadHook) g_fileReadHook(iPath);
  return true;
}

void SetFileReadHook(FileReadHook iHook) { g_fileReadHook = iHook; }

xmlDocPtr Parse(const CATXMLSource& iSource, std::vector<CATXMLDiagnostic>& oDiagnostics) {
  oDiagnostics.clear();
  if (SourceSize(iSource) > static_cast<size_t>(INT32_MAX)) {
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "document too large", 0, 0);
    return nullptr;
  }
  if (HoldsNulCharacter(iSource)) {
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "The document holds a NUL character", 0, 0);
    return nullptr;
  }
  InitLibrary();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "out of memory", 0, 0);
    return nullptr;
  }
  ParseState state{&oDiagnostics};
  ctxt->_private = &state;
  xmlSAXHandlerPtr sax = ctxt->sax;
  sax->serror = OnStructuredError;
  sax->resolveEntity = RefuseEntity;
  sax->externalSubset = IgnoreExternalSubset;
  sax->entityDecl = RefuseEntityDeclaration;
  sax->unparsedEntityDecl = RefuseUnparsedEntity;
  sax->reference = RefuseReference;
  sax->startElementNs = OnStartElement;
  sax->endElementNs = OnEndElement;
  int options = kBaseOptions;
  const char* encoding = nullptr;
  if (iSource.unicodeText) {
    options |= XML_PARSE_IGNORE_ENC;
    encoding = "UTF-8";
  }
  CATXMLBlockReader reader{&iSource.blocks};
  // The tree's blocks come from pages of its own (CATXMLPool.h); from here
  // on libxml2 only frees, until the tree keeps the pages.
  CATXMLPool::Scope PoolScope;
  t_parsing = true;
  xmlDocPtr doc = xmlCtxtReadIO(ctxt, ReadBlocks, nullptr, &reader, iSource.systemId.c_str(), encoding, options);
  t_parsing = false;
  if (doc && (!ctxt->wellFormed || state.refused)) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
  // libxml2 keeps a copy of the parse's last problem for the thread, in
  // blocks of the parse: our diagnostics hold it, and the copy goes now, so
  // that nothing but the tree lives on in its pages.
  xmlResetLastError();
  // Without a document type definition, a reference to any entity but the
  // predefined ones is a fatal error of the parse: only a document that has
  // one can be left holding a reference.
  if (doc && (doc->intSubset || doc->extSubset)) {
    int line = 0;
    std::string refusal = FindEntityReference(doc, line);
    if (!refusal.empty()) {
      xmlFreeDoc(doc);
      doc = nullptr;
      AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, refusal, line, 0);
    }
  }
  if (!doc) {
    bool fatal = false;
    for (const CATXMLDiagnostic& d : oDiagnostics) fatal = fatal || d.level == CATXMLDiagnostic::Fatal;
    if (!fatal) AddDiagnostic(oDiagnostics, CATXMLDiagnostic::Fatal, "the document is not well-formed", 0, 0);
  }
  PoolScope.KeepFor(doc);
  return doc;
}

bool FreesWhole(xmlDocPtr iDoc, bool iAsParsed) {
  if (!iDoc || !iAsParsed) return false;
  // The tables of identifiers and of a document type hold references of
  // their own on the document's dictionary: such a tree is left to libxml2.
  const bool ownTables = iDoc->ids || iDoc->refs || iDoc->intSubset || iDoc->extSubset;
  return !ownTables && CATXMLPool::CanDropTree(iDoc);
}

void FreeDocument(xmlDocPtr iDoc, bool iAsParsed) {
  if (!iDoc) return;
  if (FreesWhole(iDoc, iAsParsed)) {
    // The tree as it was read: every block of it lies in its pages but its
    // dictionary's own (the dictionary was made before the parse, and the
    // tree holds the only reference on it).
    if (iDoc->dict) xmlDictFree(iDoc->dict);
    CATXMLPool::DropTree(iDoc);
    return;
  }
  xmlFreeDoc(iDoc);
  CATXMLPool::TreeFreed(iDoc);
}

bool Serialize(xmlNodePtr iNode, bool iFileForm, std::string& oBytes, std::string& oReason) {
  oBytes.clear();
  if (!iNode) {
    oReason = "no node";
    return false;
  }
  InitLibrary();
  const bool isDocument = iNode->type == XML_DOCUMENT_NODE;
  const bool framed = isDocument || iFileForm;
  if (framed) oBytes = kDeclaration;
  const size_t bodyStart = oBytes.size();
  // Elements and texts are written here in one pass; libxml2 writes the
  // rest, the same way.
  const MarkupResult markup = isDocument ? MarkupResult::NotHandled : WriteMarkup(iNode, oBytes);
  if (markup == MarkupResult::NotHandled) {
    if (ElementDepth(iNode) > kMaxElementDepth) {
      oBytes.clear();
      oReason = "elements nest deeper than " + std::to_string(kMaxElementDepth) + " levels";
      return false;
    }
    if (isDocument) {
      xmlSaveCtxtPtr save =
          xmlSaveToIO(WriteToString, nullptr, &oBytes, "UTF-8", XML_SAVE_AS_XML | XML_SAVE_NO_DECL);
      if (!save) {
        oBytes.clear();
        oReason = "cannot start the writer";
        return false;
      }
      long written = xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(iNode));
      int closed = xmlSaveClose(save);
      if (written < 0 || closed < 0) {
        oBytes.clear();
        oReason = "the writer failed";
        return false;
      }
    } else {
      static thread_local TreeWriter writer;
      if (!writer.Write(iNode, oBytes)) {
        oBytes.clear();
        oReason = "the writer failed";
        return false;
      }
    }
    if (iNode->type == XML_ATTRIBUTE_NODE && oBytes.size() > bodyStart && oBytes[bodyStart] == ' ')
      oBytes.erase(bodyStart, 1);
  } else if (markup == MarkupResult::TooDeep) {
    oBytes.clear();
    oReason = "elements nest deeper than " + std::to_string(kMaxElementDepth) + " levels";
    return false;
  }
  if (framed && oBytes.back() != '\n') oBytes += '\n';
  return true;
}

bool WriteFileReplacing(const std::string& iPath, const std::string& iBytes, std::string& oReason) {
  if (iPath.empty() || iPath.back() == '/') {
    oReason = "no file name in the path";
    return false;
  }
  int error = CATReplaceFile(iPath, iBytes);
  if (error != 0) {
    oReason = "cannot write the file: " + CATFileErrorText(error);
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
