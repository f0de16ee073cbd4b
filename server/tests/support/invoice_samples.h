#pragma once

#include <string>

namespace vts::test {

// The sample invoices of tests/data/invoices (written by
// bench/invoice_reading/make_test_invoices), as bytes.
std::string sampleInvoice(const std::string& name);

// How a page is turned into a photo or a scan.
enum class PhotoKind { png, jpeg, webp, scannedPdf };

// The first page of `pdf` as a photo would show it: rendered at 150 dpi,
// turned by `degrees`, with grain and specks from `seed`; a scan is that
// image alone in a PDF without text.
std::string photoOf(const std::string& pdf, PhotoKind kind, double degrees, unsigned seed);

// A small blank PNG (a photo of nothing).
std::string blankPng();
// A colour PNG of one colour: a few kilobytes however large its area.
std::string solidColourPng(int width, int height);

}  // namespace vts::test
