// The driver as a Windows program that copies text, and as a clipboard
// viewer that follows Lumex in the viewer chain.
#pragma once

#include <string>
#include <vector>

// Puts the text on the clipboard as any Windows program does, together with
// an empty entry of each registered format named (a password manager's marks).
bool CopyText(const std::wstring& text, const std::vector<std::wstring>& markFormats = {});

// Joins the viewer chain and, for every change notice that reaches it,
// appends "<n>\t<state of the translator window>" to the log file; Lumex
// passes a notice on only after it has handled it, so each line shows what
// the user sees once Lumex is done. Ends when the stop file appears.
int WatchClipboard(const std::string& logPath, const std::string& stopPath);
