// The SAX handlers that read a structure file into a KDNArchive.

#include "KDNArchiveSAXHandlers.h"

#include "CATSAXParseException.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// These go with the CATDeclareClass in each class of the header; a new handler class needs both.
CATImplementClass(KDNArchiveSAXDocumentHandler, Implementation, CATSAXHandlerBase, CATNull);
CATImplementClass(KDNArchiveSAXErrorHandler, Implementation, CATSAXHandlerBase, CATNull);

namespace {

// An optional attribute that is absent, such as InExtraDir or Matrix, becomes an empty string, so
// later code cannot tell it from one written empty.
CATUnicodeString ArcSaxAttribute(const CATISAXAttributeList_var& spAttributes, const char* pcName) {
  CATUnicodeString usValue;
  if (!!spAttributes && FAILED(spAttributes->GetValue(pcName, usValue))) usValue = CATUnicodeString();
  return usValue;
}

}  // namespace

// The archive pointer must stay valid for the whole parse. With a null one the object can be
// built, but its element events fail.
KDNArchiveSAXDocumentHandler::KDNArchiveSAXDocumentHandler(KDNArchive* pArchive)
    : m_pArchive(pArchive), m_bInAttributeList(0), m_bInModelInfos(0), m_bInFeatureList(0), m_bInAttribute(0) {}

KDNArchiveSAXDocumentHandler::~KDNArchiveSAXDocumentHandler() = default;

HRESULT KDNArchiveSAXDocumentHandler::StartDocument() {
  KDN_DEBUG_SCOPE("KDNArchiveSAXDocumentHandler::StartDocument");
  KDN_TRACE("Start Document");
  return S_OK;
}

// Nothing is left to hand over here, because each finished object went to its owner at the end of
// its element.
HRESULT KDNArchiveSAXDocumentHandler::EndDocument() {
  KDN_DEBUG_SCOPE("KDNArchiveSAXDocumentHandler::EndDocument");
  KDN_TRACE("End Document");
  return S_OK;
}

// Creates the object for the element but does not attach it yet; EndElement does that. For a Part,
// m_pActPart is made here, PartData and Children are then hung into it, and the end of the Part
// moves it to the archive. An unknown element only ends the collecting of text.
HRESULT KDNArchiveSAXDocumentHandler::StartElement(const CATUnicodeString& iName,
                                                   const CATISAXAttributeList_var& iAttributes) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXDocumentHandler::StartElement");
  KDN_TRACE("Start Element: ", iName);
  if (!m_pArchive) return E_FAIL;
  m_usActElement = iName;
  // Text belongs to an Attribute only up to the next element.
  m_bInAttribute = 0;

  if (iName == "Root") {
    m_pActRoot = std::make_unique<KDNArchiveRoot>();
    m_pActRoot->m_usParentPartnumber = ArcSaxAttribute(iAttributes, "ParentPartnumber");
    m_pActRoot->m_usInAssembly = ArcSaxAttribute(iAttributes, "InAssembly");
  } else if (iName == "Part") {
    m_pActPart = std::make_unique<KDNArchivePart>();
    m_pActPart->m_usId = ArcSaxAttribute(iAttributes, "Id");
  } else if (iName == "Table") {
    m_pActTable = std::make_unique<KDNArchiveTable>();
    m_pActTable->m_usId = ArcSaxAttribute(iAttributes, "Id");
  } else if (iName == "TableData") {
    m_pActTableData = std::make_unique<KDNArchiveTableData>();
  } else if (iName == "PartData") {
    m_pActPartData = std::make_unique<KDNArchivePartData>();
  } else if (iName == "NonCatia") {
    m_pActNonCatia = std::make_unique<KDNArchiveNonCatia>();
    m_pActNonCatia->m_usId = ArcSaxAttribute(iAttributes, "Id");
    m_pActNonCatia->m_usInExtraDir = ArcSaxAttribute(iAttributes, "InExtraDir");
  } else if (iName == "NonCatiaData") {
    m_pActNonCatiaData = std::make_unique<KDNArchiveNonCatiaData>();
  } else if (iName == "AttributeList") {
    // The three flags exclude each other: opening one list clears the other two, so EndAttribute
    // finds one list at most.
    m_bInAttributeList = 1;
    m_bInModelInfos = 0;
    m_bInFeatureList = 0;
  } else if (iName == "ModelInfos") {
    m_bInAttributeList = 0;
    m_bInModelInfos = 1;
    m_bInFeatureList = 0;
  } else if (iName == "FeatureList") {
    m_bInAttributeList = 0;
    m_bInModelInfos = 0;
    m_bInFeatureList = 1;
  } else if (iName == "Feature") {
    m_pActFeature = std::make_unique<KDNArchiveFeature>();
  } else if (iName == "Attribute") {
    // Name and value start anew for each Attribute; the value grows in Characters and is stored by
    // EndAttribute.
    m_usActAttrName = ArcSaxAttribute(iAttributes, "Name");
    m_usActAttrValue = CATUnicodeString();
    m_bInAttribute = 1;
  } else if (iName == "Children") {
    m_pActChildren = std::make_unique<KDNArchiveChildren>();
  } else if (iName == "Child") {
    // A Child is added at once, since what is kept of it comes from its attributes; EndElement has
    // no branch for it. One outside Children is ignored.
    if (m_pActChildren) {
      auto pChild = std::make_unique<KDNArchiveChild>();
      pChild->m_usChildId = ArcSaxAttribute(iAttributes, "ChildId");
      pChild->m_usInstanceName = ArcSaxAttribute(iAttributes, "InstanceName");
      pChild->m_usMatrix = ArcSaxAttribute(iAttributes, "Matrix");
      m_pActChildren->m_Children.push_back(std::move(pChild));
    }
  }
  return S_OK;
}

// Stores the collected name and value in the list that is open. An open PartData is decisive: if
// none of its lists is open, the attribute is dropped and not offered to NonCatiaData or
// TableData.
void KDNArchiveSAXDocumentHandler::EndAttribute() {
  if (m_usActAttrName.GetLengthInChar() > 0) {
    auto pAttribute = std::make_unique<KDNArchiveAttribute>(m_usActAttrName, m_usActAttrValue);
    KDNArchiveAttributes* pTarget = nullptr;
    if (m_pActPartData) {
      if (m_bInAttributeList)
        pTarget = &m_pActPartData->m_Attributes;
      else if (m_bInModelInfos)
        pTarget = &m_pActPartData->m_ModelInfos;
      else if (m_bInFeatureList && m_pActFeature)
        pTarget = &m_pActFeature->m_Attributes;
    } else if (m_pActNonCatiaData) {
      // This data has a plain attribute list only, so an Attribute under ModelInfos or FeatureList
      // finds no target here.
      if (m_bInAttributeList) pTarget = &m_pActNonCatiaData->m_Attributes;
    } else if (m_pActTableData && m_bInAttributeList) {
      pTarget = &m_pActTableData->m_Attributes;
    }
    // Without a target the attribute is destroyed on leaving the block.
    if (pTarget) pTarget->push_back(std::move(pAttribute));
  }
  m_usActAttrName = CATUnicodeString();
  m_usActAttrValue = CATUnicodeString();
}

// Hands the finished object to its owner by a move, which leaves the member null. Later branches
// rely on that, as a null member means that no such element is open.
HRESULT KDNArchiveSAXDocumentHandler::EndElement(const CATUnicodeString& iName) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXDocumentHandler::EndElement");
  KDN_TRACE("End Element: ", iName);
  if (!m_pArchive) return E_FAIL;
  m_bInAttribute = 0;

  if (iName == "Root") {
    // A second Root replaces the first; the end of a Root that was dropped
    // (nested in another) leaves the kept one alone.
    if (m_pActRoot) m_pArchive->m_pRoot = std::move(m_pActRoot);
  } else if (iName == "Part") {
    // Once the Part has moved away, m_pActPart no longer claims the PartData or Children of
    // another element.
    if (m_pActPart) m_pArchive->m_Parts.push_back(std::move(m_pActPart));
  } else if (iName == "Table") {
    if (m_pActTable) m_pArchive->m_Tables.push_back(std::move(m_pActTable));
  } else if (iName == "PartData") {
    // The Part is asked first and the Root only when no Part is open, so data inside a Part does
    // not reach the Root.
    if (m_pActPart)
      m_pActPart->m_pPartData = std::move(m_pActPartData);
    else if (m_pActRoot)
      m_pActRoot->m_pPartData = std::move(m_pActPartData);
    // Matters when there was no owner: data left here would keep drawing the attributes of a
    // following NonCatiaData, since EndAttribute looks at PartData first.
    m_pActPartData.reset();
  } else if (iName == "TableData") {
    if (!m_pActTable) return KDNErrorUtil::AssertionFailedReturn("m_pActTable != NULL", __FILE__, __LINE__);
    // The move leaves m_pActTableData null, so it is no longer a target for attributes.
    m_pActTable->m_pTableData = std::move(m_pActTableData);
  } else if (iName == "NonCatia") {
    if (m_pActNonCatia) m_pArchive->m_NonCatia.push_back(std::move(m_pActNonCatia));
  } else if (iName == "NonCatiaData") {
    if (m_pActNonCatia) m_pActNonCatia->m_pData = std::move(m_pActNonCatiaData);
    // Drops data that had no NonCatia around it, so that it does not collect attributes of later
    // elements.
    m_pActNonCatiaData.reset();
  } else if (iName == "AttributeList" || iName == "ModelInfos" || iName == "FeatureList") {
    // The end of one list clears all three flags, so an Attribute between two lists has no target.
    m_bInAttributeList = 0;
    m_bInModelInfos = 0;
    m_bInFeatureList = 0;
  } else if (iName == "Feature") {
    // The feature joins the PartData only here, with its attributes complete; the reset drops one
    // that had no PartData.
    if (m_pActPartData && m_pActFeature) m_pActPartData->m_Features.push_back(std::move(m_pActFeature));
    m_pActFeature.reset();
  } else if (iName == "Attribute") {
    // Clearing m_bInAttribute above does not harm the value, which Characters has completed by
    // now.
    EndAttribute();
  } else if (iName == "Children") {
    // Same order of owners as for PartData: the open Part first, then the Root.
    if (m_pActPart)
      m_pActPart->m_pChildren = std::move(m_pActChildren);
    else if (m_pActRoot)
      m_pActRoot->m_pChildren = std::move(m_pActChildren);
  }
  return S_OK;
}

// Needs no test of the archive: m_bInAttribute is set only in StartElement, after its own test.
HRESULT KDNArchiveSAXDocumentHandler::Characters(const CATUnicodeString& iChars) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXDocumentHandler::Characters");
  KDN_TRACE("Content: ", iChars);
  // All the text of the Attribute, however the parser cuts it up;
  // text after its end (line breaks, indentation) is nobody's value.
  if (m_bInAttribute) m_usActAttrValue += iChars;
  return S_OK;
}

// The flag is set by Error and FatalError and not cleared again, so one object serves one parse;
// Read makes a new one each time.
KDNArchiveSAXErrorHandler::KDNArchiveSAXErrorHandler() : m_bError(0) {}

KDNArchiveSAXErrorHandler::~KDNArchiveSAXErrorHandler() = default;

// Leaves the flag alone, so a file with mere warnings is still accepted by Read.
HRESULT KDNArchiveSAXErrorHandler::Warning(CATSAXParseException* iException) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXErrorHandler::Warning");
  if (iException) KDN_TRACE("Warning", iException->GetMessage());
  return S_OK;
}

// Notes the error but answers S_OK, so this handler does not ask the parser to stop and further
// errors can still be traced. The file is refused later, when Read asks HasError.
HRESULT KDNArchiveSAXErrorHandler::Error(CATSAXParseException* iException) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXErrorHandler::Error");
  if (iException) KDN_TRACE("Parse Exception:", iException->GetMessage());
  m_bError = 1;
  return S_OK;
}

// Treated like Error: the S_OK says nothing about the file, and the flag alone tells Read to
// discard the archive.
HRESULT KDNArchiveSAXErrorHandler::FatalError(CATSAXParseException* iException) {
  KDN_DEBUG_SCOPE("KDNArchiveSAXErrorHandler::FatalError");
  if (iException) KDN_TRACE("Fatal Exception:", iException->GetMessage());
  m_bError = 1;
  return S_OK;
}
