#ifndef KDNPdmTreeObjPartToFileInfo_h
#define KDNPdmTreeObjPartToFileInfo_h
// A part-to-file entry of an object level of a PDM tree (element
// "pdmTreeObjPartToFileInfo"): the PDM part classes it applies to
// ("partClass"), the CATIA file classes ("fileClass"), both names separated by
// "|", and the file type ("Main" or "Auxiliary", compared exactly).

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPdmTreeObjPartToFileInfo : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNPdmTreeObjPartToFileInfo();
  ~KDNPdmTreeObjPartToFileInfo() override;

  // After Empty: "partClass", "fileClass", "fileType" as written.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;
  // <pdmTreeObjPartToFileInfo partClass="{ A B }" fileClass="{ X }"
  // fileType="Main"/>, values escaped once.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;
  // "partClass:[A|B] fileClass:[X] fileType:[Main] " (the texts as read).
  virtual HRESULT ToString(CATUnicodeString* pusString);

  const CATUnicodeString& GetPartClassString() const { return m_usPartClass; }
  const CATUnicodeString& GetFileClassString() const { return m_usFileClass; }
  const CATUnicodeString& GetFileType() const { return m_usFileType; }
  // Replace the list's content with the names, split at "|" on first use and
  // kept (empty pieces and blanks kept; "" gives one empty name).
  HRESULT GetPartClassNames(CATListValCATUnicodeString* pPartClassNames);
  HRESULT GetFileClassNames(CATListValCATUnicodeString* pFileClassNames);

 private:
  CATListValCATUnicodeString m_PartClassNames;
  CATListValCATUnicodeString m_FileClassNames;
  CATUnicodeString m_usFileType;
  CATUnicodeString m_usPartClass;
  CATUnicodeString m_usFileClass;
};

#endif
