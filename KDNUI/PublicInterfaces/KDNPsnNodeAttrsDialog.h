#ifndef KDNPsnNodeAttrsDialog_h
#define KDNPsnNodeAttrsDialog_h
// One attribute window of the duplicate-structure action without the
// structure dialog: one window per entry of the duplication (a product, or
// a drawing on its own), one after the other in list order. Each shows the
// "Register" form of its entry's CATIA file object (or the form the
// server's dialog method gives for it), filled with values for the copy;
// the user enters the new object's values, above all its new CATIA part
// number.
//
// OK records the entry's new part number and form values and opens the
// window of the next entry; OK on the last window makes the update-PDM run
// in duplicate-structure mode ready, then writes what the windows recorded
// onto the products (their dialog XML and the synchronisation attributes
// "createdFromId", "includePart", "includeDrawing"), sets the new CATIA
// part numbers and starts the run. On every product the run did not copy
// (its CATIA file does not stand for a new PDM object), the part number and
// the dialog XML are put back as they were and the attributes removed: at
// once when the run cannot be started, else at the run's end, which the run
// tells (a run that failed, or was closed or stopped by the user).
// Nothing is written onto a product before the last OK, so Cancel on any
// window ends the sequence and leaves every product as it was. A new part
// number that is empty or already given to another entry of the sequence is
// refused with a message and the window stays. The windows have no Apply.
//
// Made by the product-node list dialog (the first) and by the previous
// window (each further one): constructor, SetPsnNodeData, Build, then shown.
// The update context passes from window to window. Main (dialog) thread
// only. Texts: the catalogues "KDNUI", "KDNPsnNodeAttrsDialog" and
// "KDNAttrsDialog".

#include "CATListValKDNDupStrucCadFileInfo.h"
#include "KDNAttrsDialog.h"
#include "KDNIPsnNode.h"

class KDNPsnNodeAttrsDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  explicit KDNPsnNodeAttrsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The entries (copied), this window's position among them (from 1), the
  // part numbers and dialog XML the earlier windows recorded (one each per
  // earlier entry) and the structure's root. ("spIPsnNodeOnRoot",
  // "DupStrucCadFileInfoList.Size() > 0")
  HRESULT SetPsnNodeData(const CATListValKDNDupStrucCadFileInfo& DupStrucCadFileInfoList, int iCurrentIndex,
                         CATListValCATUnicodeString NewCatiaPartNumbers, const KDNIPsnNode_var& spIPsnNodeOnRoot,
                         const CATListValCATUnicodeString& DialogXmlStrings = CATListValCATUnicodeString());
  // The window of the current entry. An entry without a PDM object of its
  // CATIA file, or a failure, ends the window and is returned (the opener
  // keeps its own window); what the build set on the update context and the
  // entry's PDM node is reset on every way out.
  HRESULT Build();
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The update-PDM run of the last window (see above).
  HRESULT PdmUpdate();

  int GetCurrentIndex() const { return m_CurrentIndex; }
  const CATListValCATUnicodeString& GetNewCatiaPartNumbers() const { return m_NewCatiaPartNumbers; }

 protected:
  ~KDNPsnNodeAttrsDialog() override;

 private:
  HRESULT BuildWindow(KDNIPdmNode_var* pspIPdmNode, CATUnicodeString* pusLabel);
  HRESULT RecordEntry(const CATListValCATUnicodeString& AttrNamesList,
                      const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbRefused);

  CATListValKDNDupStrucCadFileInfo m_DupStrucCadFileInfoList;
  int m_CurrentIndex;
  CATListValCATUnicodeString m_NewCatiaPartNumbers;
  // The dialog XML of each recorded entry (its form's values).
  CATListValCATUnicodeString m_DialogXmlStrings;
  KDNIPsnNode_var m_spIPsnNodeOnRoot;
};

#endif
