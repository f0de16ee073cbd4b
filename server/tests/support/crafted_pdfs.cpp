#include "support/crafted_pdfs.h"

#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vts::test {

namespace {

std::string pdfStream(const std::string& dictionary, const std::string& content) {
  return "<< " + dictionary + " /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
         "\nendstream";
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

// A PDF of `objects` (numbered from 1, the first the catalogue) with a
// correct cross-reference table.
std::string pdfOf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// Pages whose content draws form 1, which draws form 2 sixteen times, and so
// on `depth` deep: a few kilobytes that take billions of steps to draw or
// to take the text from.
std::string nestedFormsPdf(int pages, int depth) {
  const int firstPage = 3;
  const int content = firstPage + pages;
  const int firstForm = content + 1;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(firstPage + i) + " 0 R ";
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                   "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>"};
  for (int i = 0; i < pages; ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /X " +
                      std::to_string(firstForm) + " 0 R >> >> /Contents " + std::to_string(content) + " 0 R >>");
  }
  objects.push_back(pdfStream("", "/X Do"));
  for (int level = 0; level < depth; ++level) {
    const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 10 10]";
    if (level + 1 == depth) {
      objects.push_back(pdfStream(form, "0 0 1 1 re f"));
    } else {
      objects.push_back(pdfStream(form + " /Resources << /XObject << /Y " + std::to_string(firstForm + level + 1) +
                                   " 0 R >> >>",
                               repeated("/Y Do ", 16)));
    }
  }
  return pdfOf(objects);
}

// One page of 200,000 by 200,000 points without text: a scan to render.
std::string hugePagePdf() {
  return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200000 200000] /Contents 4 0 R >>",
                pdfStream("", "0 0 200000 200000 re f")});
}

// The children of process `pid` (any of its threads').
std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "children");
    pid_t child = 0;
    while (in >> child) found.push_back(child);
  }
  return found;
}

void endReads(pid_t pid) {
  for (const pid_t child : childrenOf(pid)) ::kill(child, SIGKILL);
}

}  // namespace vts::test
