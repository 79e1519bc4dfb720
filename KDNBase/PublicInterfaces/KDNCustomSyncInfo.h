#ifndef KDNCustomSyncInfo_h
#define KDNCustomSyncInfo_h
// The custom synchronisation data of one CATIA product node: whether the node
// is an instance and belongs to the BOM, the dialog XML the user produced for
// it, the corresponding PDM node, the parent part number and two instance
// names. The data counts as set while its key is not empty; every SetData gives
// it a new key, unique in the process.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class KDNCustomSyncInfo {
 public:
  KDNCustomSyncInfo();
  KDNCustomSyncInfo(const KDNCustomSyncInfo& iOther);
  KDNCustomSyncInfo& operator=(const KDNCustomSyncInfo& iOther);
  ~KDNCustomSyncInfo();

  // Stores the data (instance name 2 is left as it is) and gives the record
  // the next key of the process ("1" for the first call).
  HRESULT SetData(const CATBoolean& bIsInstance, const CATBoolean& bIsBom, const CATUnicodeString& usDialogXml,
                  const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usParentPartNumber,
                  const CATUnicodeString& usInstanceName1);
  HRESULT SetInstanceName2(const CATUnicodeString& usInstanceName2);
  // True when the key is not empty; the key is copied to pusKey when given.
  CATBoolean DataIsSet(CATUnicodeString* pusKey = nullptr) const;
  // Empties the texts, the node and the key; the two flags stay.
  void ClearData();

  // Replaces *pusXmlString with <customSyncInfo isInstance="true|false"
  // isBom="true|false" parentPartNumber="..." instanceName1="..."
  // instanceName2="..." > (the texts escaped once), the dialog XML as it is in
  // a "dialog" element, the node's own XML in a "correspondingPdmNode" element
  // (only when the node is a PDM object or relation node that writes itself),
  // and </customSyncInfo>. Fails only for a null output.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  CATBoolean IsInstance() const { return m_bIsInstance; }
  CATBoolean IsBom() const { return m_bIsBom; }
  const CATUnicodeString& GetDialogXml() const { return m_usDialogXml; }
  const KDNIPdmNode_var& GetPdmNode() const { return m_spIPdmNode; }
  const CATUnicodeString& GetParentPartNumber() const { return m_usParentPartNumber; }
  const CATUnicodeString& GetInstanceName1() const { return m_usInstanceName1; }
  const CATUnicodeString& GetInstanceName2() const { return m_usInstanceName2; }

 private:
  CATBoolean m_bIsInstance;
  CATBoolean m_bIsBom;
  CATUnicodeString m_usDialogXml;
  KDNIPdmNode_var m_spIPdmNode;
  CATUnicodeString m_usParentPartNumber;
  CATUnicodeString m_usInstanceName1;
  CATUnicodeString m_usInstanceName2;
  CATUnicodeString m_usKey;

  static int s_KeyIndex;
};

#endif
