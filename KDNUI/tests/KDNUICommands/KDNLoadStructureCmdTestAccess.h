#ifndef KDNLoadStructureCmdTestAccess_h
#define KDNLoadStructureCmdTestAccess_h
// The tests' access to the load-structure command's options and state.

#include <string>

#include "CATFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNLoadStructureCmd.h"

class KDNLoadStructureCmdTestAccess {
 public:
  // The options as one text: links, mode, drawing, for a drawing's models,
  // related drawings set and value, remove root links, search superseded
  // duplicates, ignore the PDM window, run as command, the two rename skips.
  static std::string Options(KDNLoadStructureCmd* p) {
    std::string s;
    for (unsigned char b : {p->m_bLoadFileWithLinks}) s += b ? '1' : '0';
    s += "/" + std::to_string(static_cast<int>(p->m_LoadMode)) + "/";
    for (unsigned char b : {p->m_bLoadFileWithDrawing, p->m_bCalledByOpenDrawing, p->m_bLoadRelatedDrawingsIsSet,
                            p->m_bLoadRelatedDrawings, p->m_bRemoveLinksForRootPartNumber,
                            p->m_bSearchForDuplicateSuperseded, p->m_bIgnoreCurrentPdmWindow, p->m_bRunAsCommand,
                            p->m_bSkipAddPrefixToExMapFiles, p->m_bSkipRemovePrefixFromExMapFiles})
      s += b ? '1' : '0';
    return s;
  }
  static std::string Context(KDNLoadStructureCmd* p) { return p->m_usSynchronizeContext.ConvertToStdString(); }
  static KDNIRepNode_var StartNode(KDNLoadStructureCmd* p) { return p->m_spIRepNodeOnSelectedStartNode; }
  static std::string Name(KDNLoadStructureCmd* p) { return p->m_usCommandName.ConvertToStdString(); }
  static void AddDrawingWindow(KDNLoadStructureCmd* p, CATFrmWindow* pWindow, bool bWithRepNode) {
    p->m_DrwWindowList.Append(pWindow);
    if (bWithRepNode) p->m_DrwRepNodes.Append(CATBaseUnknown_var());
  }
  static void SetLoadedFromKdnDoc(KDNLoadStructureCmd* p) { p->m_bLoadedFromKdnDoc = TRUE; }
  static void SetSearchForDuplicates(KDNLoadStructureCmd* p, unsigned char b) { p->m_bSearchForDuplicateSuperseded = b; }
  static void SetCalledByToCatia(KDNLoadStructureCmd* p) { p->m_bCalledByToCatia = TRUE; }
  static int DrawingWindows(KDNLoadStructureCmd* p) { return p->m_DrwWindowList.Size(); }
  static CATFrmWindow* DrawingWindow(KDNLoadStructureCmd* p, int i) { return p->m_DrwWindowList[i]; }
  static std::string Result(KDNLoadStructureCmd* p) {
    return p->GetResultMsgId().ConvertToStdString() + " " + p->GetResultString().ConvertToStdString();
  }

  // The private load on the node.
  static HRESULT Load(KDNLoadStructureCmd* p, KDNIRepNode_var spStart, unsigned char bNoWindow,
                      CATListValCATBaseUnknown_var* pCollected = nullptr) {
    return p->LoadStructure(spStart, bNoWindow, pCollected, FALSE, FALSE, TRUE);
  }
  // Phase 3 for these file objects.
  static HRESULT Download(KDNLoadStructureCmd* p, const CATListValCATBaseUnknown_var& Files) {
    KDNLoadStructureCmd::LoadData Data;
    Data.AllRelatedCatiaFileNodesList = Files;
    return p->DownloadNeededFiles(Data, FALSE);
  }
  static HRESULT OpenLinkedDrawings(KDNLoadStructureCmd* p) { return p->OpenLinkedDrawings(); }
};

#endif
