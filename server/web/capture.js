'use strict';
// The phone capture page: one photo of a stamp or a signature, sent to the
// waiting computer under the token of the link, and kept nowhere.
(function () {
  var TEXTS = {
    en: {
      title: 'Photograph for Vantorel', stamp: 'the stamp', signature: 'the signature',
      both: 'the stamp and the signature', putBefore: 'Put ',
      putAfter: ' on white paper in good light, fill the frame and take the picture.',
      take: 'Take the picture', send: 'Send to the computer', another: 'Choose another',
      sent: 'Sent. You can close this page; nothing was kept on this phone.',
      expired: 'This code has expired. Start again from the computer.',
      couldNotSend: 'Could not send: ', retry: 'Retry'
    },
    sq: {
      title: 'Fotografo për Vantorel', stamp: 'vulën', signature: 'nënshkrimin',
      both: 'vulën dhe nënshkrimin', putBefore: 'Vendos ',
      putAfter: ' në letër të bardhë me dritë të mirë, mbushe kuadrin dhe bëj foton.',
      take: 'Bëj foton', send: 'Dërgo te kompjuteri', another: 'Zgjidh tjetër',
      sent: 'U dërgua. Mund ta mbyllësh faqen; asgjë nuk mbeti në telefon.',
      expired: 'Ky kod ka skaduar. Fillo prapë nga kompjuteri.',
      couldNotSend: 'Nuk u dërgua: ', retry: 'Provo sërish'
    },
    sr: {
      title: 'Fotografiši za Vantorel', stamp: 'pečat', signature: 'potpis',
      both: 'pečat i potpis', putBefore: 'Stavi ',
      putAfter: ' na beli papir pri dobrom svetlu, popuni kadar i slikaj.',
      take: 'Slikaj', send: 'Pošalji na računar', another: 'Izaberi drugu',
      sent: 'Poslato. Možeš zatvoriti stranicu; ništa nije ostalo na telefonu.',
      expired: 'Ovaj kod je istekao. Počni ponovo sa računara.',
      couldNotSend: 'Slanje nije uspelo: ', retry: 'Pokušaj ponovo'
    }
  };
  var WIDEST = 1800;
  var QUALITY = 0.88;

  // "#/capture/<token>?kind=<kind>": the token ("" without one) and the kind
  // ("stamp" without one).
  function parseLink(hash) {
    var match = /^#\/capture\/([^?\/]*)(?:\?(.*))?$/.exec(hash || '');
    var token = match ? decodeURIComponent(match[1]) : '';
    var kind = 'stamp';
    if (match && match[2]) {
      match[2].split('&').forEach(function (pair) {
        var parts = pair.split('=');
        if (parts[0] === 'kind' && parts.length > 1) kind = decodeURIComponent(parts[1]);
      });
    }
    return { token: token, kind: kind };
  }

  function firstLanguage() {
    var wanted = (navigator.language || 'sq').slice(0, 2).toLowerCase();
    return TEXTS[wanted] ? wanted : 'sq';
  }

  var state = { phase: 'idle', photo: null, photoUrl: null, error: '', expired: false, language: firstLanguage() };
  var link = parseLink(window.location.hash);
  var key = document.querySelector('meta[name="vantorel-key"]').getAttribute('content');

  function byId(id) { return document.getElementById(id); }

  function render() {
    var t = TEXTS[state.language];
    document.documentElement.lang = state.language;
    byId('language').value = state.language;
    byId('title').textContent = t.title;
    var words = link.kind === 'signature' ? t.signature : link.kind === 'both' ? t.both : t.stamp;
    byId('instructions').textContent = t.putBefore + words + t.putAfter;
    byId('take').textContent = t.take;
    byId('send-text').textContent = t.send;
    byId('another').textContent = t.another;
    byId('sent-text').textContent = t.sent;
    byId('retry').textContent = t.retry;
    byId('failure').textContent = state.expired ? t.expired : t.couldNotSend + state.error;
    var showing = state.phase === 'preview' || state.phase === 'sending';
    byId('idle').hidden = state.phase !== 'idle';
    byId('preview').hidden = !showing;
    byId('sent').hidden = state.phase !== 'sent';
    byId('failed').hidden = state.phase !== 'failed';
    byId('retry').hidden = state.expired;
    var busy = state.phase === 'sending';
    byId('send').disabled = busy;
    byId('another-label').classList.toggle('disabled', busy);
    byId('another-input').disabled = busy;
    byId('sending').hidden = !busy;
    if (showing && state.photoUrl) byId('photo').src = state.photoUrl;
    else byId('photo').removeAttribute('src');
  }

  function dropPhoto() {
    if (state.photoUrl) URL.revokeObjectURL(state.photoUrl);
    state.photo = null;
    state.photoUrl = null;
    byId('photo-input').value = '';
    byId('another-input').value = '';
  }

  // The picture at most WIDEST pixels wide, as JPEG.
  function scaled(file) {
    return new Promise(function (resolve, reject) {
      var url = URL.createObjectURL(file);
      var image = new Image();
      image.onload = function () {
        var width = Math.min(image.naturalWidth, WIDEST);
        var height = Math.round(image.naturalHeight * width / image.naturalWidth);
        var canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        canvas.getContext('2d').drawImage(image, 0, 0, width, height);
        URL.revokeObjectURL(url);
        canvas.toBlob(function (blob) {
          canvas.width = 0;
          canvas.height = 0;
          if (blob) resolve(blob); else reject(new Error('the picture could not be read'));
        }, 'image/jpeg', QUALITY);
      };
      image.onerror = function () {
        URL.revokeObjectURL(url);
        reject(new Error('the picture could not be read'));
      };
      image.src = url;
    });
  }

  function take(input) {
    var file = input.files && input.files[0];
    if (!file) return;  // cancelled: nothing changes
    scaled(file).then(function (blob) {
      dropPhoto();
      state.photo = blob;
      state.photoUrl = URL.createObjectURL(blob);
      state.phase = 'preview';
      render();
    }, function () {});
  }

  function base64Of(blob) {
    return new Promise(function (resolve, reject) {
      var reader = new FileReader();
      reader.onload = function () { resolve(String(reader.result).split(',')[1] || ''); };
      reader.onerror = function () { reject(reader.error); };
      reader.readAsDataURL(blob);
    });
  }

  function send() {
    if (!state.photo || state.phase === 'sending') return;
    state.phase = 'sending';
    render();
    base64Of(state.photo).then(function (image) {
      return fetch('/functions/v1/capture-upload', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'apikey': key },
        body: JSON.stringify({ token: link.token, image_base64: image, media_type: 'image/jpeg' })
      });
    }).then(function (answer) {
      if (answer.status === 200) {
        dropPhoto();
        state.phase = 'sent';
        render();
        return;
      }
      return answer.text().then(function (text) {
        var error = 'HTTP ' + answer.status;
        try {
          var body = JSON.parse(text);
          if (body && typeof body.error === 'string') error = body.error;
        } catch (ignored) { /* no JSON: the status tells */ }
        state.phase = 'failed';
        state.error = error;
        state.expired = answer.status === 404 || answer.status === 410;
        render();
      });
    }).catch(function (failure) {
      state.phase = 'failed';
      state.error = String(failure && failure.message ? failure.message : failure);
      render();
    });
  }

  byId('photo-input').addEventListener('change', function (event) { take(event.target); });
  byId('another-input').addEventListener('change', function (event) { take(event.target); });
  byId('send').addEventListener('click', send);
  byId('retry').addEventListener('click', send);
  byId('language').addEventListener('change', function (event) {
    state.language = TEXTS[event.target.value] ? event.target.value : 'sq';
    render();
  });
  window.addEventListener('hashchange', function () {
    link = parseLink(window.location.hash);
    render();
  });
  render();
})();
