// The checks of a structure document handed over from outside CATIA.

#include "KDNStructureDocument.h"

#include <cctype>
#include <string>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATSAXParseException.h"
#include "KDNDebugUtil.h"
#include "KDNStructureDocumentErrorHandler.h"

namespace {

// Decides whether text from outside is one XML element that can be taken over, and gives a reason
// when it is not. Prepare works on the raw bytes: it refuses what can be told without a parser and
// strips the byte order mark and XML declaration. Check then puts the remaining text between these
// two tags and parses it once, and HoldsOneElement looks at what stands directly inside the
// wrapper. The error handler collects the parser's messages during that parse, and LimitRefusal
// turns them into a reason. A reason is written only when the answer is false.
const char* const kWrapperOpen = "<kdnStructureDocument>";
const char* const kWrapperClose = "</kdnStructureDocument>";

// Works byte by byte on its own copy. The cast to unsigned char is needed because tolower is
// undefined for negative values, which bytes above 127 can be where char is signed.
std::string Lowered(std::string sText) {
  for (char& c : sText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return sText;
}

// The value of the pseudo-attribute in the declaration ("" when absent).
std::string DeclarationValue(const std::string& sDeclaration, const std::string& sName) {
  // Each hit of the name counts only if an equals sign and a quoted value follow, with blanks
  // allowed around the sign; otherwise the search goes on behind it. For encoding = 'UTF-8' the
  // result is UTF-8, without the quotes.
  size_t iAt = 0;
  while ((iAt = sDeclaration.find(sName, iAt)) != std::string::npos) {
    size_t i = iAt + sName.size();
    while (i < sDeclaration.size() && std::isspace(static_cast<unsigned char>(sDeclaration[i]))) ++i;
    if (i < sDeclaration.size() && sDeclaration[i] == '=') {
      ++i;
      while (i < sDeclaration.size() && std::isspace(static_cast<unsigned char>(sDeclaration[i]))) ++i;
      if (i < sDeclaration.size() && (sDeclaration[i] == '"' || sDeclaration[i] == '\'')) {
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const size_t iEnd = sDeclaration.find(sDeclaration[i], i + 1);
        if (iEnd != std::string::npos) return sDeclaration.substr(i + 1, iEnd - i - 1);
      }
    }
    iAt += sName.size();
  }
  return std::string();
}

// The most attributes one start tag of the text has; comments, character
// data sections and processing instructions are passed over, and so is
// every quoted value. One pass, without parsing.
int MostAttributesOfAnElement(const std::string& sText) {
  int iMost = 0;
  const size_t n = sText.size();
  size_t i = 0;
  // A section that never ends yields n, which ends the scan; whether the text is well-formed is
  // left to the parse.
  auto SkipPast = [&](const char* pcEnd, size_t iFrom) {
    const size_t iEnd = sText.find(pcEnd, iFrom);
    return iEnd == std::string::npos ? n : iEnd + std::char_traits<char>::length(pcEnd);
  };
  while (i < n) {
    if (sText[i] != '<') {
      ++i;
      continue;
    }
    // The search for the end starts behind the four opening characters, so the dashes of the
    // opening cannot serve as those of the end.
    if (sText.compare(i, 4, "<!--") == 0) {
      i = SkipPast("-->", i + 4);
    } else if (sText.compare(i, 9, "<![CDATA[") == 0) {
      i = SkipPast("]]>", i + 9);
    } else if (sText.compare(i, 2, "<?") == 0) {
      i = SkipPast("?>", i + 2);
    } else {
      // Counts the equals signs outside quotes up to the closing bracket. For <a x="1=2" y='>'>
      // the count is 2: the sign and the bracket inside the values are passed over. An end tag
      // gives 0.
      int iCount = 0;
      char cQuote = 0;
      size_t j = i + 1;
      for (; j < n; ++j) {
        const char c = sText[j];
        if (cQuote) {
          if (c == cQuote) cQuote = 0;
        } else if (c == '"' || c == '\'') {
          cQuote = c;
        } else if (c == '=') {
          ++iCount;
        } else if (c == '>') {
          break;
        }
      }
      if (iCount > iMost) iMost = iCount;
      // When the tag never closes, j is n and i becomes n + 1, which still ends the loop.
      i = j + 1;
    }
  }
  return iMost;
}

// The parser's limit a message names, as the reason for the document; ""
// when it names none.
std::string LimitRefusal(const std::string& sMessage) {
  // The limit is recognised by fragments of the message in lower case, and the first match wins.
  // The figures in the reasons are fixed text, not asked of the parser, so they have to be kept in
  // step with it by hand.
  const std::string Message = Lowered(sMessage);
  auto Says = [&Message](const char* pcWords) { return Message.find(pcWords) != std::string::npos; };
  if (Says("excessive depth") || Says("nest deeper"))
    return "its elements nest deeper than the parser's limit of 256 levels";
  if (Says("attvalue length too long") || Says("attribute value too long"))
    return "an attribute value is longer than the parser's limit of 10,000,000 bytes";
  if (Says("huge text node") || Says("text too long") || Says("huge input lookup"))
    return "a text is longer than the parser's limit of 10,000,000 bytes";
  if (Says("comment too big"))
    return "a comment is longer than the parser's limit of 10,000,000 bytes";
  if (Says("cdata section too big"))
    return "a character data section is longer than the parser's limit of 10,000,000 bytes";
  // The short word must open the message, since "pi " could also be the end of a longer word
  // elsewhere in it.
  if (Message.compare(0, 3, "pi ") == 0 && Says(" too big"))
    return "a processing instruction is longer than the parser's limit of 10,000,000 bytes";
  if (Says("name too long")) return "a name is longer than the parser's limit of 50,000 characters";
  return std::string();
}

// Whether the parsed wrapper holds one element and no text beside it; the
// reason otherwise.
bool HoldsOneElement(const CATIDOMDocument_var& spIDOMDocument, std::string* oReason) {
  CATIDOMElement_var spWrapper;
  CATIDOMNodeList_var spChildren;
  unsigned int iCount = 0;
  if (FAILED(spIDOMDocument->GetDocumentElement(spWrapper)) || !spWrapper ||
      FAILED(spWrapper->GetChildNodes(spChildren)) || !spChildren || FAILED(spChildren->GetLength(iCount))) {
    *oReason = "it cannot be read";
    return false;
  }
  int iElements = 0;
  bool bText = false;
  for (unsigned int i = 0; i < iCount; ++i) {
    CATIDOMNode_var spChild;
    unsigned short iType = 0;
    if (FAILED(spChildren->Item(i, spChild)) || !spChild || FAILED(spChild->GetNodeType(iType))) continue;
    if (iType == CATIDOMNode::ELEMENT_NODE) {
      ++iElements;
    } else if (iType == CATIDOMNode::TEXT_NODE || iType == CATIDOMNode::CDATA_SECTION_NODE ||
               iType == CATIDOMNode::ENTITY_REFERENCE_NODE) {
      // Blank text between nodes is accepted, as line breaks around the element are harmless. A
      // character data section or an entity reference counts as text even when it is blank.
      CATUnicodeString usValue;
      spChild->GetNodeValue(usValue);
      const std::string Value = usValue.ConvertToStdString();
      bText = bText || iType != CATIDOMNode::TEXT_NODE ||
              Value.find_first_not_of(" \t\r\n") != std::string::npos;
    }
  }
  // Text is reported before the number of elements, so plain words without any element get the
  // reason about text. <a/> <b/> has only a blank between its elements and is refused for holding
  // 2 of them.
  if (bText) {
    *oReason = "it holds text outside its element; it must be one element";
  } else if (iElements == 0) {
    *oReason = "it holds no element; it must be one element";
  } else if (iElements > 1) {
    *oReason = "it holds " + std::to_string(iElements) + " elements side by side; it must be one element";
  } else {
    return true;
  }
  return false;
}

}  // namespace

CATImplementClass(KDNStructureDocumentErrorHandler, Implementation, CATSAXHandlerBase, CATNull);

KDNStructureDocumentErrorHandler::KDNStructureDocumentErrorHandler() {}

KDNStructureDocumentErrorHandler::~KDNStructureDocumentErrorHandler() = default;

// Copies the message into the list in order of arrival and keeps nothing of the exception itself.
// A null exception adds no entry.
void KDNStructureDocumentErrorHandler::Take(CATSAXParseException* iException) {
  if (iException) m_Messages.push_back(iException->GetMessage().ConvertToStdString());
}

// Warnings, errors and fatal errors share one list without their severity, because Check only
// searches the texts for a parser limit.
HRESULT KDNStructureDocumentErrorHandler::Warning(CATSAXParseException* iException) {
  Take(iException);
  return S_OK;
}

HRESULT KDNStructureDocumentErrorHandler::Error(CATSAXParseException* iException) {
  Take(iException);
  return S_OK;
}

// Returns S_OK even here; Check learns of a failed parse from the result of Parse or from the
// missing document.
HRESULT KDNStructureDocumentErrorHandler::FatalError(CATSAXParseException* iException) {
  Take(iException);
  return S_OK;
}

// Fills oText only on success. The steps build on each other: the mark goes before the declaration
// is looked for, and the declaration before the rest is examined.
bool KDNStructureDocument::Prepare(const std::string& iBytes, std::string* oText, std::string* oReason) {
  KDN_DEBUG_SCOPE("KDNStructureDocument::Prepare");
  // Tested ahead of the NUL check, because plain letters in UTF-16 carry zero bytes and would
  // otherwise be reported as NUL characters.
  if (iBytes.compare(0, 2, "\xFF\xFE") == 0 || iBytes.compare(0, 2, "\xFE\xFF") == 0) {
    *oReason = "it is written in UTF-16; only UTF-8 is read";
    return false;
  }
  if (iBytes.find('\0') != std::string::npos) {
    // Nothing after the NUL would reach the server: the document is refused
    // rather than cut.
    *oReason = "it holds a NUL character";
    return false;
  }
  std::string Text = iBytes;
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Text.erase(0, 3);
  // The blank behind the five characters tells the declaration from other instructions such as
  // <?xml-stylesheet. The size test guards the access to Text[5].
  if (Text.compare(0, 5, "<?xml") == 0 && Text.size() > 5 && std::isspace(static_cast<unsigned char>(Text[5]))) {
    const size_t iEnd = Text.find("?>");
    if (iEnd == std::string::npos) {
      *oReason = "its XML declaration does not end";
      return false;
    }
    // Only the part before the end mark is searched, so an encoding attribute further down is not
    // mistaken for the declared one. No declared encoding means UTF-8, and ASCII passes because it
    // is a subset of it.
    const std::string Encoding = Lowered(DeclarationValue(Text.substr(0, iEnd), "encoding"));
    if (!Encoding.empty() && Encoding != "utf-8" && Encoding != "utf8" && Encoding != "us-ascii" &&
        Encoding != "ascii") {
      *oReason = "it is declared in the encoding " + DeclarationValue(Text.substr(0, iEnd), "encoding") +
                 "; only UTF-8 is read";
      return false;
    }
    // A declaration may stand only at the very start of a document, so it would break the parse
    // inside the wrapper. In <?xml version="1.0"?><a/> the end mark is at 19, 21 characters go,
    // and <a/> remains.
    Text.erase(0, iEnd + 2);
  }
  // A plain search of the whole text, so these words also refuse the document when they stand in a
  // comment or a character data section.
  if (Text.find("<!DOCTYPE") != std::string::npos || Text.find("<!ENTITY") != std::string::npos) {
    *oReason = "it holds a document type";
    return false;
  }
  if (MostAttributesOfAnElement(Text) > kMaxAttributesPerElement) {
    *oReason = "an element has more than " + std::to_string(kMaxAttributesPerElement) +
               " attributes";
    return false;
  }
  *oText = std::move(Text);
  return true;
}

// Sets oFragment only when it returns true.
bool KDNStructureDocument::Check(const std::string& iBytes, CATUnicodeString* oFragment, std::string* oReason) {
  KDN_DEBUG_SCOPE("KDNStructureDocument::Check");
  std::string Text;
  if (!Prepare(iBytes, &Text, oReason)) return false;
  // The one parse: the text as the content of one element.
  const std::string Wrapped = kWrapperOpen + Text + kWrapperClose;
  CATIXMLSAXFactory_var spIXMLSaxFactory;
  CATISAXInputSource_var spInputSource;
  CATIXMLDOMDocumentBuilder_var spIBuilder;
  // The input source is built over the bytes of Wrapped, which lives until the method returns and
  // so outlasts the parse.
  if (FAILED(::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spIXMLSaxFactory)) || !spIXMLSaxFactory ||
      FAILED(spIXMLSaxFactory->CreateInputSourceFromMemoryBuffer(
          Wrapped.data(), static_cast<unsigned int>(Wrapped.size()), "KdnToCatia.xml", spInputSource)) ||
      !spInputSource || FAILED(::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIBuilder)) || !spIBuilder) {
    *oReason = "the XML parser is not available";
    return false;
  }
  // Names and values belong together by position. No document type gets past Prepare, so there is
  // nothing to validate against.
  CATListValCATUnicodeString Names, Values;
  Names.Append("CATDoValidation");
  Values.Append("false");
  CATIDOMDocument_var spIDOMDocument;
  // The plain pointer is kept beside the handle given to Parse because the messages are read from
  // it afterwards.
  KDNStructureDocumentErrorHandler* pErrorHandler = new KDNStructureDocumentErrorHandler();
  const HRESULT hr = spIBuilder->Parse(spInputSource, spIDOMDocument, Names, Values, NULL_var,
                                       CATISAXErrorHandler_var(pErrorHandler));
  // The first of the parser's limits a problem of the parse names: the
  // reason, whatever the parser made of the rest.
  std::string Limit;
  for (const std::string& Problem : pErrorHandler->Messages())
    if (Limit.empty()) Limit = LimitRefusal(Problem);
  // Gives back the reference that came with new. It has to follow the loop over the messages, and
  // the pointer must not be used below.
  pErrorHandler->Release();
  // A named limit refuses the document even when Parse reports success.
  if (FAILED(hr) || !spIDOMDocument || !Limit.empty()) {
    std::string Message;
    CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : nullptr;
    if (pError) {
      Message = pError->GetNLSMessage().ConvertToStdString();
      pError->Release();
    }
    // The message goes inside brackets in the reason, so its closing full stop, blanks and line
    // breaks are cut off.
    while (!Message.empty() && (Message.back() == '\n' || Message.back() == ' ' || Message.back() == '.'))
      Message.pop_back();
    KDN_TRACE("the structure document does not parse: ", Message.c_str());
    // The text of the last error is searched only when the handler's messages named no limit.
    if (Limit.empty()) Limit = LimitRefusal(Message);
    if (!Limit.empty())
      *oReason = Limit;
    else if (Message.empty())
      *oReason = "it is not well-formed XML";
    else
      *oReason = "it is not well-formed XML (" + Message + ")";
    return false;
  }
  // The structure is one element: nothing but blanks, comments and
  // processing instructions beside it.
  if (!HoldsOneElement(spIDOMDocument, oReason)) return false;
  // The fragment is made from Text and not from Wrapped, so it carries neither the wrapper tags
  // nor the mark and declaration that Prepare removed.
  oFragment->BuildFromUTF8(Text.data(), Text.size());
  return true;
}
