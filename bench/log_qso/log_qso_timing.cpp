// Timing of one Log QSO with DXbase answering: the journal append (on the
// device before Log QSO returns), the WM_COPYDATA hand-over to the logger stand-in (a separate process) and the
// clear after logging, on a real console form. Run it in an empty folder, with
// dxbase_standin.exe beside it; prints microseconds per contact.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/win32_timing.h"
#include "capture/qso_field_edit.h"
#include "capture/qso_fields_setup.h"
#include "document/tessel_doc.h"
#include "logbook/log_qso.h"
#include "resource.h"

namespace {

using benchtiming::Seconds;

constexpr int kContacts = 300;
constexpr char kFrameClass[] = "KorvenLogQsoTiming";

INT_PTR CALLBACK FormProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && CQsoFieldEdit::ReflectNotification(wParam, lParam)) return TRUE;
  return FALSE;
}

std::string Beside(const char* program) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of("\\/") + 1) + program;
}

}  // namespace

int main() {
  LoadLibraryA("RICHED32.DLL");  // the QSO fields are rich-edit controls
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION logger{};
  std::string command = "\"" + Beside("dxbase_standin.exe") + "\"";
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &logger)) {
    std::printf("cannot start the logger stand-in\n");
    return 1;
  }
  WaitForInputIdle(logger.hProcess, 30000);
  for (int tries = 0; tries < 300 && !FindWindowA("DXbase", nullptr); ++tries) Sleep(100);

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kFrameClass;
  RegisterClassA(&wc);
  HWND frame = CreateWindowExA(0, kFrameClass, "timing", WS_OVERLAPPEDWINDOW, 0, 0, 900, 320, nullptr, nullptr,
                               wc.hInstance, nullptr);
  HWND form = CreateDialogParamA(wc.hInstance, MAKEINTRESOURCEA(IDD_TESSEL_FORM), frame, FormProc, 0);
  CTesselDoc doc;
  doc.m_pSettings = std::make_unique<StationSettings>();
  doc.m_pSettings->ApplyDefaults();
  if (!form || !CreateQsoFields(doc, form)) {
    std::printf("cannot create the console form\n");
    return 1;
  }

  logbook::LogSession session;
  LogQsoHooks hooks;
  hooks.clearFields = [&] {
    session.contact.Forget();
    for (CQsoFieldEdit* field : doc.m_pFields) field->ClearText();
  };
  std::vector<double> micros;
  for (int i = 0; i < kContacts; ++i) {
    doc.m_pFields[CTesselDoc::kCtlCall]->SetText("K" + std::to_string(i % 10) + "ABC");
    doc.m_pFields[CTesselDoc::kCtlName]->SetText("BOB");
    doc.m_pFields[CTesselDoc::kCtlFreq]->SetText(std::to_string(14080 + i % 10));
    const double start = Seconds();
    const bool ok = LogQso(doc, form, session, hooks);
    micros.push_back((Seconds() - start) * 1e6);
    if (!ok) {
      std::printf("contact %d was not logged\n", i);
      return 1;
    }
  }
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  std::printf("Log QSO with DXbase answering, %d contacts (us): median %.0f, mean %.0f, 90th %.0f, max %.0f\n",
              kContacts, micros[micros.size() / 2], sum / micros.size(), micros[micros.size() * 9 / 10],
              micros.back());
  DestroyWindow(frame);
  DeleteQsoFields(doc);
  PostMessageA(FindWindowA("DXbase", nullptr), WM_CLOSE, 0, 0);
  WaitForSingleObject(logger.hProcess, 10000);
  CloseHandle(logger.hThread);
  CloseHandle(logger.hProcess);
  return 0;
}
