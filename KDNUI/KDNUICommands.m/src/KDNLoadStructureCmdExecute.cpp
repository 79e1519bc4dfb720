// (Placeholder: the command flow of the structure load is being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::Execute() { return E_NOTIMPL; }

void KDNLoadStructureCmd::ContinueExecute(const unsigned long&) {}

HRESULT KDNLoadStructureCmd::LoadStructure(unsigned char, unsigned char) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::AddRelatedFilesToInternalPdmGraph() { return E_NOTIMPL; }
