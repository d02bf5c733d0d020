#include "capture/qso_fields_setup.h"

#include <memory>

#include "capture/qso_field_edit.h"
#include "document/tessel_doc.h"
#include "resource.h"

namespace {

struct FieldPlace {
  CTesselDoc::FieldControl control;
  int placeholderId;
  std::unique_ptr<CQsoFieldEdit> (*make)();
};

template <typename Field>
std::unique_ptr<CQsoFieldEdit> Make() {
  return std::make_unique<Field>();
}

// In the order of the form: first row, then second row.
const FieldPlace kPlaces[] = {
    {CTesselDoc::kCtlCall, IDC_CALL_FRAME, Make<CCallFieldEdit>},
    {CTesselDoc::kCtlName, IDC_NAME_FRAME, Make<CNameFieldEdit>},
    {CTesselDoc::kCtlRsts, IDC_RSTS_FRAME, Make<CRstsFieldEdit>},
    {CTesselDoc::kCtlRstr, IDC_RSTR_FRAME, Make<CRstrFieldEdit>},
    {CTesselDoc::kCtlFreq, IDC_FREQ_FRAME, Make<CFreqFieldEdit>},
    {CTesselDoc::kCtlQth, IDC_QTH_FRAME, Make<CQthFieldEdit>},
    {CTesselDoc::kCtlState, IDC_STATE_FRAME, Make<CStateFieldEdit>},
    {CTesselDoc::kCtlGrid, IDC_GRID_FRAME, Make<CGridFieldEdit>},
    {CTesselDoc::kCtlIota, IDC_IOTA_FRAME, Make<CIotaFieldEdit>},
    {CTesselDoc::kCtlNotes, IDC_NOTES_FRAME, Make<CNotesFieldEdit>},
    {CTesselDoc::kCtlExch, IDC_EXCH_FRAME, Make<CExchFieldEdit>},
};

// The placeholder's window rectangle in the form's client co-ordinates.
bool PlaceholderRect(HWND form, int placeholderId, RECT& rect) {
  HWND placeholder = GetDlgItem(form, placeholderId);
  if (!placeholder || !GetWindowRect(placeholder, &rect)) return false;
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return true;
}

}  // namespace

bool CreateQsoFields(CTesselDoc& document, HWND form) {
  document.m_deleteQsoFields = DeleteQsoFields;
  bool complete = true;
  for (const FieldPlace& place : kPlaces) {
    CQsoFieldEdit*& slot = document.m_pFields[place.control];
    if (slot) continue;
    RECT rect{};
    std::unique_ptr<CQsoFieldEdit> field = place.make();
    if (PlaceholderRect(form, place.placeholderId, rect) && field->Create(&document, form, rect)) {
      slot = field.release();
    } else {
      complete = false;
    }
  }
  return complete;
}

void DeleteQsoFields(CTesselDoc& document) {
  for (CQsoFieldEdit*& field : document.m_pFields) {
    delete field;
    field = nullptr;
  }
}
