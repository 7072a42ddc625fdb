#pragma once

// The pages a report preview may hold. Past it the preview does not stay open: the
// user is told to print instead.
inline constexpr int LimitePaginasVisualizacao = 1000;

// Tells the user that the report is too long to preview.
void LimitePaginasPreview();
