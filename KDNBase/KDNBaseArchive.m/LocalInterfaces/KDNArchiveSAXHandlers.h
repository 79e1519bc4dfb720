#ifndef KDNArchiveSAXHandlers_h
#define KDNArchiveSAXHandlers_h
// The two SAX handlers of KDNArchiveManager::Read: the document handler that
// fills a KDNArchive from the events of a structure file, and the error
// handler that notes whether the parser reported an error.
//
// The document handler keeps the object of the innermost open element of
// each kind and hands it to its owner when the element ends (a Part to the
// archive, PartData to the current Part or else the Root, and so on). An
// object that has no owner when its element ends is dropped; a second
// element of a kind opened before the first ended replaces it. Attributes go
// to the list that is open (AttributeList, ModelInfos, or the current
// Feature inside a FeatureList) of the current PartData, else of the current
// NonCatiaData or TableData; an Attribute without a Name is dropped.

#include <memory>

#include "CATSAXHandlerBase.h"
#include "KDNArchiveManager.h"

class KDNArchiveSAXDocumentHandler : public CATSAXHandlerBase {
  CATDeclareClass;

 public:
  // pArchive is filled, not owned.
  explicit KDNArchiveSAXDocumentHandler(KDNArchive* pArchive = nullptr);
  ~KDNArchiveSAXDocumentHandler() override;

  HRESULT StartDocument() override;
  HRESULT EndDocument() override;
  // E_FAIL without an archive.
  HRESULT StartElement(const CATUnicodeString& iName, const CATISAXAttributeList_var& iAttributes) override;
  // E_FAIL without an archive; the assertion error "m_pActTable != NULL" for
  // a TableData that ends outside a Table (the parse stops).
  HRESULT EndElement(const CATUnicodeString& iName) override;
  HRESULT Characters(const CATUnicodeString& iChars) override;

 private:
  void EndAttribute();

  KDNArchive* m_pArchive;
  std::unique_ptr<KDNArchiveRoot> m_pActRoot;
  std::unique_ptr<KDNArchivePart> m_pActPart;
  std::unique_ptr<KDNArchiveTable> m_pActTable;
  std::unique_ptr<KDNArchiveTableData> m_pActTableData;
  std::unique_ptr<KDNArchiveChildren> m_pActChildren;
  std::unique_ptr<KDNArchiveNonCatia> m_pActNonCatia;
  std::unique_ptr<KDNArchivePartData> m_pActPartData;
  std::unique_ptr<KDNArchiveNonCatiaData> m_pActNonCatiaData;
  std::unique_ptr<KDNArchiveFeature> m_pActFeature;
  unsigned char m_bInAttributeList;
  unsigned char m_bInModelInfos;
  unsigned char m_bInFeatureList;
  CATUnicodeString m_usActElement;
  // Inside an Attribute element: its text is collected.
  unsigned char m_bInAttribute;
  CATUnicodeString m_usActAttrName;
  CATUnicodeString m_usActAttrValue;
};

class KDNArchiveSAXErrorHandler : public CATSAXHandlerBase {
  CATDeclareClass;

 public:
  KDNArchiveSAXErrorHandler();
  ~KDNArchiveSAXErrorHandler() override;

  HRESULT Warning(CATSAXParseException* iException) override;
  HRESULT Error(CATSAXParseException* iException) override;
  HRESULT FatalError(CATSAXParseException* iException) override;

  unsigned char HasError() const { return m_bError; }

 private:
  unsigned char m_bError;
};

#endif
