/*
 * Builds the assert dialog with GTK 3 from the layout table in dialog units, runs it modally and
 * turns the response into a DialogAnswer. GtkPresenter::run starts GTK once, installs the style,
 * measures the font, and then creates and places each control. Buttons carry their response id as
 * object data, which respond passes to gtk_dialog_run's loop. The frame list and the location
 * label are tied together by a SelectionContext on run's stack, so its handler is disconnected
 * before run returns. Without a display the fallback presenter answers instead.
 */
#include "port/dialog/gtk_presenter.h"

#include <gtk/gtk.h>

#include "port/dialog/dialog_resource.h"

namespace kx::port::dialog {

namespace {

// The dialog's own look: the platform dialog's small font and compact
// buttons, so that the controls fit its layout.
constexpr const char* kDialogName = "kx-assert-dialog";
// Has to match the 8pt in kDialogCss: Units measures with this value, while the controls are drawn
// with the one in the style sheet.
constexpr double kFontPoints = 8.0;
constexpr const char* kDialogCss =
    "#kx-assert-dialog, #kx-assert-dialog * { font-size: 8pt; }"
    "#kx-assert-dialog button { padding: 0 4px; min-height: 0; }"
    "#kx-assert-dialog checkbutton { padding: 0; min-height: 0; }"
    "#kx-assert-dialog check { min-width: 10px; min-height: 10px; margin: 0 3px 0 0; }";

// Dialog units follow the dialog font as on the platform: a quarter of the
// average character width across and an eighth of the line height down.
struct Units {
    // These defaults equal a font 6 pixels wide and 13 high (6 / 4 and 13 / 8), and stay in force
    // when the metrics come back as zero.
    double x = 1.5;
    double y = 1.625;

    explicit Units(GtkWidget* widget) {
        PangoContext* context = gtk_widget_get_pango_context(widget);
        // Copied because the context owns its description, and the size is changed here for
        // measuring only.
        PangoFontDescription* font =
            pango_font_description_copy(pango_context_get_font_description(context));
        pango_font_description_set_size(font, static_cast<gint>(kFontPoints * PANGO_SCALE));
        PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
        const double width =
            pango_font_metrics_get_approximate_char_width(metrics) / double(PANGO_SCALE);
        const double height =
            (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
            double(PANGO_SCALE);
        pango_font_metrics_unref(metrics);
        pango_font_description_free(font);
        if (width > 0 && height > 0) {
            x = width / 4;
            y = height / 8;
        }
    }
    // Rounds to the nearest pixel for the non-negative units of the layout. With the default
    // factors a 66 by 14 button becomes 99 by 23 pixels: 14 * 1.625 is 22.75.
    int px(int units) const { return static_cast<int>(units * x + 0.5); }
    int py(int units) const { return static_cast<int>(units * y + 0.5); }
};

// The size request is a minimum, so a widget that needs more room than its rectangle can still
// grow beyond it.
void place(GtkWidget* fixed, const Units& u, GtkWidget* widget, const ControlRect& r) {
    gtk_widget_set_size_request(widget, u.px(r.width), u.py(r.height));
    gtk_fixed_put(GTK_FIXED(fixed), widget, u.px(r.x), u.py(r.y));
}

// Needs a started GTK, as it uses the default screen. The provider applies to the whole screen, so
// the flag keeps a second dialog from adding it again, and the selectors in the sheet limit it to
// widgets under the dialog's name.
void applyStyle() {
    static bool applied = false;
    if (applied) {
        return;
    }
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the provider, so the local one can go.
    g_object_unref(css);
    applied = true;
}

GtkWidget* scrolled(GtkWidget* child, GtkPolicyType h, GtkPolicyType v) {
    GtkWidget* window = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(window), h, v);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(window), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(window), child);
    return window;
}

GtkWidget* readOnlyText(const std::string& text, bool wrap) {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), wrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // The length is given in bytes, not characters, and GTK expects the text to be UTF-8.
    gtk_text_buffer_set_text(buffer, text.c_str(), static_cast<gint>(text.size()));
    return view;
}

// The report: Courier New at 10 points, all bold.
GtkWidget* reportView(const std::string& report) {
    // Starts empty so that the report is inserted together with its tag; text set beforehand would
    // not carry the font.
    GtkWidget* view = readOnlyText("", true);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // The properties are variable arguments closed by nullptr. The size must be written as a
    // double, 10.0, since an int would be read back wrongly.
    GtkTextTag* tag =
        gtk_text_buffer_create_tag(buffer, nullptr, "family", "Courier New,monospace",
                                   "size-points", 10.0, "weight", PANGO_WEIGHT_BOLD, nullptr);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert_with_tags(buffer, &end, report.c_str(), static_cast<gint>(report.size()),
                                     tag, nullptr);
    return view;
}

// The dialog's picture: a warning sign.
gboolean drawPicture(GtkWidget* widget, cairo_t* cr, gpointer) {
    const double w = gtk_widget_get_allocated_width(widget);
    const double h = gtk_widget_get_allocated_height(widget);
    // The triangle's side is 90% of the shorter edge, and 0.87 is about the height of an
    // equilateral triangle of side 1. In a 100 by 120 area the side is 90, the height 78.3 and the
    // left margin 5.
    const double side = (w < h ? w : h) * 0.9;
    const double x0 = (w - side) / 2;
    const double y0 = (h - side * 0.87) / 2;
    cairo_move_to(cr, x0 + side / 2, y0);
    cairo_line_to(cr, x0 + side, y0 + side * 0.87);
    cairo_line_to(cr, x0, y0 + side * 0.87);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.80, 0.10);
    // Keeps the path after filling, so that the stroke below can outline the same triangle.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, side * 0.04);
    cairo_stroke(cr);
    cairo_set_line_width(cr, side * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0 + side / 2, y0 + side * 0.30);
    cairo_line_to(cr, x0 + side / 2, y0 + side * 0.58);
    cairo_stroke(cr);
    // The stroke before has cleared the path, so the dot starts without a line joining it to the
    // bar.
    cairo_arc(cr, x0 + side / 2, y0 + side * 0.72, side * 0.055, 0, 2 * G_PI);
    cairo_fill(cr);
    return FALSE;
}

// Borrows both pointers; the model and the label have to outlive the signal connection.
struct SelectionContext {
    const DialogModel* model;
    GtkLabel* location;
};

// Looks up the selected row's number in the model's frames, which works because frameList adds one
// row per frame in the same order. With nothing selected the text stays empty and clears the
// label.
void selectionChanged(GtkTreeSelection* selection, gpointer data) {
    auto* ctx = static_cast<SelectionContext*>(data);
    GtkTreeModel* store = nullptr;
    GtkTreeIter iter;
    std::string text;
    if (gtk_tree_selection_get_selected(selection, &store, &iter)) {
        GtkTreePath* path = gtk_tree_model_get_path(store, &iter);
        // The index array belongs to the path, so the number is read out before the path is freed.
        const gint index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
        if (index >= 0 && static_cast<std::size_t>(index) < ctx->model->frames.size()) {
            text = ctx->model->frames[static_cast<std::size_t>(index)].location;
        }
    }
    gtk_label_set_text(ctx->location, text.c_str());
}

GtkWidget* frameList(const DialogModel& model) {
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    for (const FrameItem& item : model.frames) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, 0, item.label.c_str(), -1);
    }
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The view has taken its own reference, so the store now lives as long as the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view),
                                gtk_tree_view_column_new_with_attributes(
                                    "", gtk_cell_renderer_text_new(), "text", 0, nullptr));
    return view;
}

// Positive, because GTK's built-in responses, such as the one for closing the window, are
// negative.
enum Response { kDebug = 1, kContinue = 2, kExit = 3 };

void respond(GtkButton* button, gpointer dialog) {
    const gint id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "response"));
    gtk_dialog_response(GTK_DIALOG(dialog), id);
}

// The buttons sit in the fixed layout and not in the dialog's action area, so GTK does not link
// them to a response; the stored id and the click handler do that.
GtkWidget* button(GtkWidget* dialog, const char* text, Response id) {
    GtkWidget* b = gtk_button_new_with_mnemonic(GtkPresenter::mnemonic(text).c_str());
    g_object_set_data(G_OBJECT(b), "response", GINT_TO_POINTER(id));
    g_signal_connect(b, "clicked", G_CALLBACK(respond), dialog);
    return b;
}

// Escape does not end the dialog: only its buttons and the window's close
// box do.
void ignoreEscape(GtkDialog* dialog, gpointer) {
    // This handler runs before GtkDialog's own one, which would otherwise turn the key into a
    // request to close the window.
    g_signal_stop_emission_by_name(dialog, "close");
}

bool startGtk() {
    // The static runs the start once and remembers its result, so a failed start is not tried
    // again in later calls.
    static const bool started = [] {
        // The host program owns the locale.
        gtk_disable_setlocale();
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return started;
}

}  // namespace

// Converts '&' key markers to GTK's '_': "E&xit" becomes "E_xit", "&&" a plain '&', and a literal
// '_' is doubled so that it is not taken for a marker. Looking at p[1] stays in bounds, as the
// last character is followed by the terminator.
std::string GtkPresenter::mnemonic(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                out += '&';
                ++p;
            } else {
                out += '_';
            }
        } else if (*p == '_') {
            out += "__";
        } else {
            out += *p;
        }
    }
    return out;
}

DialogAnswer GtkPresenter::run(const DialogModel& model) {
    if (!startGtk()) {
        // The fallback's command and ignore flag are kept; just the error text is replaced.
        DialogAnswer answer = fallback_.run(model);
        answer.error = "cannot open the display";
        return answer;
    }

    applyStyle();
    GtkWidget* dialog = gtk_dialog_new();
    // The name is what the selectors in kDialogCss match.
    gtk_widget_set_name(dialog, kDialogName);
    const Units u(dialog);
    gtk_window_set_title(GTK_WINDOW(dialog),
                         model.title.empty() ? kDialogCaption : model.title.c_str());
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    g_signal_connect(dialog, "close", G_CALLBACK(ignoreEscape), nullptr);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, u.px(kDialogSize.width), u.py(kDialogSize.height));
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), fixed, TRUE, TRUE,
                       0);

    GtkWidget* picture = gtk_drawing_area_new();
    g_signal_connect(picture, "draw", G_CALLBACK(drawPicture), nullptr);
    place(fixed, u, picture, kPictureRect);

    place(fixed, u, gtk_frame_new(kInfoGroupText), kInfoGroupRect);
    place(fixed, u,
          scrolled(readOnlyText(model.info, false), GTK_POLICY_AUTOMATIC, GTK_POLICY_NEVER),
          kInfoRect);
    place(fixed, u, scrolled(reportView(model.report), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC),
          kReportRect);

    GtkWidget* debug = button(dialog, kDebugText, kDebug);
    place(fixed, u, debug, kDebugRect);
    place(fixed, u, button(dialog, kContinueText, kContinue), kContinueRect);
    place(fixed, u, button(dialog, kExitText, kExit), kExitRect);
    // A widget must be allowed to be the default before it can grab that role.
    gtk_widget_set_can_default(debug, TRUE);
    gtk_widget_grab_default(debug);
    gtk_widget_set_sensitive(debug, model.debugEnabled);

    GtkWidget* location = gtk_label_new(kLocationInitialText);
    gtk_label_set_xalign(GTK_LABEL(location), 0.0f);
    // Cuts at the start, so that a long path keeps its file name and line number in view.
    gtk_label_set_ellipsize(GTK_LABEL(location), PANGO_ELLIPSIZE_START);
    place(fixed, u, location, kLocationRect);

    GtkWidget* list = frameList(model);
    place(fixed, u, scrolled(list, GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC), kFrameListRect);
    // Handed to the signal by address, so it must stay in place until the disconnect below.
    SelectionContext selection{&model, GTK_LABEL(location)};
    GtkTreeSelection* treeSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(list));
    g_signal_connect(treeSelection, "changed", G_CALLBACK(selectionChanged), &selection);
    if (!model.frames.empty()) {
        GtkTreePath* first = gtk_tree_path_new_first();
        gtk_tree_selection_select_path(treeSelection, first);
        gtk_tree_path_free(first);
    }
    // Called directly because an empty list triggers no "changed" signal, and the label would go
    // on showing its initial text.
    selectionChanged(treeSelection, &selection);

    // Added last: its label may run a little past its box in wider fonts.
    GtkWidget* ignore = gtk_check_button_new_with_mnemonic(mnemonic(kIgnoreText).c_str());
    place(fixed, u, ignore, kIgnoreRect);

    gtk_widget_show_all(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));

    DialogAnswer answer;
    switch (response) {
        case kDebug: answer.command = DialogCommand::Debug; break;
        case kContinue: answer.command = DialogCommand::Continue; break;
        case kExit: answer.command = DialogCommand::Exit; break;
        // Covers the window's close box and any other response that is not one of the three
        // buttons.
        default: answer.command = DialogCommand::Close; break;
    }
    // Read before the dialog is destroyed, since the check box goes with it.
    answer.ignore = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ignore)) != FALSE;
    // Done before the destroy, so that a selection change during teardown cannot reach the label
    // or the context.
    g_signal_handlers_disconnect_by_data(treeSelection, &selection);
    gtk_widget_destroy(dialog);
    // Let the window go away before control returns to the caller.
    while (gtk_events_pending()) {
        gtk_main_iteration();
    }
    return answer;
}

}  // namespace kx::port::dialog
